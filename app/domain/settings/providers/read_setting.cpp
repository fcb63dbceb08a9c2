/*
 * Awaits a keychain read inside a try, so that a platform error raised after the wait still lands
 * in the catch and becomes no value.
 */
#include "domain/settings/providers/read_setting.h"

#include "logging/log.h"

namespace corvella {

QCoro::Task<std::optional<QString>> readSetting(KeychainStore &keychain, QString key)
{
    try {
        co_return co_await keychain.read(key);
    } catch (const KeychainPlatformError &error) {
        logLine(QStringLiteral("Settings"), key + QStringLiteral(" unreadable, using the default: ") + error.code());
        co_return std::nullopt;
    }
}

} // namespace corvella
