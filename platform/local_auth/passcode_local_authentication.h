#pragma once

#include "keychain/keychain_store.h"
#include "local_auth/local_authentication.h"
#include "local_auth/passcode_hasher.h"
#include "local_auth/passcode_prompt.h"

#include <chrono>
#include <functional>

namespace corvella {

// The device-owner check of a desktop without one for apps: a passcode of the app's own, asked for in the
// app's prompt and checked against its Argon2id hash in the keychain (never the passcode itself). Without a
// hash yet, the check asks for a new passcode twice and keeps its hash. After five wrong entries in a row each
// next try waits, 30 s at first and twice as long after each further wrong entry.
class PasscodeLocalAuthentication : public LocalAuthentication
{
public:
    using Clock = std::function<std::chrono::milliseconds()>;

    static constexpr int kMinimumLength = 6;
    static constexpr int kFreeTries = 5;
    static constexpr std::chrono::milliseconds kFirstWait{30000};

    // The keychain item holding the hash.
    static QString passcodeKey();

    // clock: a steady count of milliseconds; the system's steady clock when not given.
    PasscodeLocalAuthentication(KeychainStore &keychain, PasscodePrompt &prompt, PasscodeHasher hasher = PasscodeHasher(),
                                Clock clock = {});

    // True when libsodium started and the keychain answers.
    QCoro::Task<bool> isDeviceSupported() override;
    QCoro::Task<bool> authenticate(QString reason) override;
    QCoro::Task<void> forgetCredential() override;

    // How long a try after `wrongInARow` wrong entries waits.
    static std::chrono::milliseconds waitAfter(int wrongInARow);

private:
    QCoro::Task<bool> enterPasscode(QString reason, QString hash);
    QCoro::Task<bool> choosePasscode(QString reason);
    std::chrono::milliseconds now() const;

    KeychainStore &m_keychain;
    PasscodePrompt &m_prompt;
    PasscodeHasher m_hasher;
    Clock m_clock;
    int m_wrongInARow = 0;
    std::chrono::milliseconds m_notBefore{0};
};

} // namespace corvella
