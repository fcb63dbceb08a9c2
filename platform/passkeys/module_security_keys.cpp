#include "passkeys/module_security_keys.h"

#include "logging/log.h"
#include "passkeys/passkey_authenticator_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <dlfcn.h>

namespace corvella {

namespace {

// The folder of the library (or program) this code was linked into: the module is built and shipped beside it.
QString loadingLibraryFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void *>(&loadingLibraryFolder), &info) != 0 && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    return QCoreApplication::applicationDirPath();
}

} // namespace

ModuleSecurityKeys::ModuleSecurityKeys()
    : ModuleSecurityKeys(QDir(loadingLibraryFolder()).filePath(QString::fromLatin1(kSecurityKeysModuleName)))
{
}

ModuleSecurityKeys::ModuleSecurityKeys(QString modulePath)
    : m_modulePath(std::move(modulePath))
{
}

std::unique_ptr<SecurityKey> ModuleSecurityKeys::openFirst()
{
    return loaded().openFirst();
}

SecurityKeys &ModuleSecurityKeys::loaded()
{
    std::call_once(m_loading, [this] {
        // Never unloaded: the keys it opens, and their types, live in it.
        QLibrary module(m_modulePath);
        module.setLoadHints(QLibrary::PreventUnloadHint);
        if (!module.load()) {
            m_failure = module.errorString();
        } else {
            using Entry = SecurityKeys *(*)();
            const auto entry = reinterpret_cast<Entry>(module.resolve(kSecurityKeysModuleEntry));
            m_keys = entry ? entry() : nullptr;
            if (!m_keys)
                m_failure = QStringLiteral("the module offers no security keys");
        }
        if (!m_keys)
            logLine(QStringLiteral("Passkey"), QStringLiteral("the security key module could not be loaded: ") + m_failure);
    });
    if (!m_keys)
        throw PasskeyAuthenticatorError(PasskeyAuthenticatorError::Kind::failed,
                                        QStringLiteral("security keys cannot be used here: ") + m_failure);
    return *m_keys;
}

} // namespace corvella
