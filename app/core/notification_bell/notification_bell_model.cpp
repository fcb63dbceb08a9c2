/*
 * Feeds the bell from the shared unread count. Once QML has completed the object, the model looks
 * up its ProviderScope, attaches to the count and passes its changes on; badge and label are
 * worked out from the count at each read. Without a scope the count is 0 and open does nothing.
 */
#include "core/notification_bell/notification_bell_model.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/push/unread_count.h"
#include "core/router/app_router.h"
#include "providers/provider_scope.h"
#include "router/router.h"

namespace corvella {

NotificationBellModel::NotificationBellModel(QObject *parent)
    : QObject(parent)
{
    // The spoken label depends on the language, so a locale change has to send countChanged even
    // though the number is the same.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &NotificationBellModel::countChanged);
}

void NotificationBellModel::componentComplete()
{
    if (ProviderScope *scope = ProviderScope::of(this))
        attachTo(*scope);
}

void NotificationBellModel::attachTo(ProviderScope &scope)
{
    m_scope = &scope;
    m_unread = &scope.read(unreadCountProvider);
    connect(m_unread, &UnreadCount::changed, this, &NotificationBellModel::countChanged);
    // Bindings may have read 0 before the count was attached, so they are told to read again.
    emit countChanged();
}

int NotificationBellModel::count() const
{
    return m_unread ? m_unread->value() : 0;
}

void NotificationBellModel::open()
{
    if (m_scope)
        m_scope->read(appRouterProvider).router().push(QStringLiteral("/notifications"));
}

QString NotificationBellModel::badgeTextFor(int count)
{
    if (count < 1)
        return {};
    return count >= 100 ? QStringLiteral("99+") : QString::number(count);
}

QString NotificationBellModel::accessibleLabelFor(int count)
{
    if (count < 1)
        return l10nText(QStringLiteral("Notifications"), QStringLiteral("အသိပေးချက်များ"));
    return l10nText(QStringLiteral("Notifications, ") + QString::number(count) + QStringLiteral(" unread"),
                    QStringLiteral("အသိပေးချက်များ၊ မဖတ်ရသေးတာ ") + QString::number(count) + QStringLiteral(" ခု"));
}

} // namespace corvella
