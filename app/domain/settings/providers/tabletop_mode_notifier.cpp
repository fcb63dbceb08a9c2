/*
 * Switches tabletop mode in memory first and tells listeners, then writes the choice to the
 * keychain as "true" or "false". A failed write reaches whoever awaits set(), and the new value
 * stays in use.
 */
#include "domain/settings/providers/tabletop_mode_notifier.h"

#include "core/providers/platform_providers.h"

namespace corvella {

const Provider<TabletopModeNotifier> tabletopModeProvider{"tabletopModeProvider", [](ProviderScope &scope) {
    return std::make_unique<TabletopModeNotifier>(scope.read(keychainStoreProvider));
}};

TabletopModeNotifier::TabletopModeNotifier(KeychainStore &keychain, QObject *parent)
    : QObject(parent)
    , m_keychain(keychain)
{
}

QCoro::Task<void> TabletopModeNotifier::set(bool enabled)
{
    m_enabled = enabled;
    emit stateChanged();
    co_await m_keychain.write(QString::fromLatin1(keychainKey), enabled ? QStringLiteral("true") : QStringLiteral("false"));
}

} // namespace corvella
