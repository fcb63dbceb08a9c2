#include "domain/notifications/older_notifications_controller.h"

#include <QPointer>

namespace corvella {

OlderNotificationsController::OlderNotificationsController(NotificationSource &source, QString userId, QObject *parent)
    : QObject(parent)
    , m_source(source)
    , m_userId(std::move(userId))
{
}

void OlderNotificationsController::setState(OlderNotifications state)
{
    m_state = std::move(state);
    emit stateChanged();
}

QCoro::Task<> OlderNotificationsController::loadMore(NotificationCursor below)
{
    if (m_state.loading || !m_state.hasMore)
        co_return;
    NotificationCursor cursor = below;
    if (!m_state.items.isEmpty())
        cursor = NotificationCursor{m_state.items.last().createdAtText, m_state.items.last().id};
    setState(m_state.copyWith(m_state.items, true));
    QPointer<OlderNotificationsController> self(this);
    QList<QJsonObject> page;
    try {
        if (!m_userId.isEmpty())
            page = co_await m_source.olderPage(m_userId, cursor, kPageSize);
    } catch (...) {
        if (self)
            setState(m_state.copyWith(m_state.items, false));
        throw;
    }
    if (!self)
        co_return;
    QList<AppNotification> items = m_state.items;
    QSet<QString> held;
    for (const AppNotification &item : items)
        held.insert(item.id);
    for (const QJsonObject &row : page) {
        std::optional<AppNotification> notification = AppNotification::fromJson(row);
        if (!notification || held.contains(notification->id))
            continue;
        held.insert(notification->id);
        items.append(std::move(*notification));
    }
    setState(OlderNotifications{std::move(items), false, page.size() >= kPageSize});
}

void OlderNotificationsController::markAllRead(const QDateTime &now)
{
    QList<AppNotification> items;
    items.reserve(m_state.items.size());
    for (const AppNotification &item : m_state.items)
        items.append(item.readAtTime(now));
    setState(m_state.copyWith(std::move(items), m_state.loading));
}

} // namespace corvella
