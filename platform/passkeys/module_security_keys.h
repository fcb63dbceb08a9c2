#pragma once

#include "passkeys/security_keys.h"

#include <QString>

#include <mutex>

namespace corvella {

// The module's entry point: `SecurityKeys *corvella_security_keys()`, the keys living as long as the process.
inline constexpr char kSecurityKeysModuleEntry[] = "corvella_security_keys";
// The module's name, without the platform's prefix and suffix; it lies beside the library that loads it.
inline constexpr char kSecurityKeysModuleName[] = "corvella_security_keys";

// The security keys of the module that talks to them (libfido2, and OpenSSL and the USB device list under it),
// loaded the first time a key is looked for: a start, which makes no passkey, loads none of those libraries.
// The load happens inside openFirst, so on the thread that waits for the keys, never the GUI thread.
class ModuleSecurityKeys final : public SecurityKeys
{
public:
    // The module beside the library this code is linked into.
    ModuleSecurityKeys();
    // The module at `modulePath` (without its suffix), for tests.
    explicit ModuleSecurityKeys(QString modulePath);

    // Throws PasskeyAuthenticatorError (failed) when the module cannot be loaded; the reason is logged once.
    std::unique_ptr<SecurityKey> openFirst() override;

private:
    SecurityKeys &loaded();

    QString m_modulePath;
    std::once_flag m_loading;
    SecurityKeys *m_keys = nullptr;
    QString m_failure;
};

} // namespace corvella
