#include "domain/notifications/feed_unread_count.h"

#include "domain/notifications/notification_feed.h"
#include "domain/notifications/pending_reads_controller.h"

namespace corvella {

FeedUnreadCount::FeedUnreadCount(NotificationFeed &feed, PendingReadsController &pending, QObject *parent)
    : UnreadCount(parent)
    , m_feed(&feed)
    , m_pending(&pending)
{
    connect(&feed, &NotificationFeed::liveChanged, this, &FeedUnreadCount::recompute);
    connect(&feed, &NotificationFeed::cachedChanged, this, &FeedUnreadCount::recompute);
    connect(&pending, &PendingReadsController::stateChanged, this, &FeedUnreadCount::recompute);
    recompute();
}

void FeedUnreadCount::recompute()
{
    if (!m_feed || !m_pending)
        return;
    int next = 0;
    if (m_feed->live().hasValue() && !m_feed->live().hasError()) {
        const QSet<QString> &pending = m_pending->state();
        for (const AppNotification &notification : *m_feed->live().value)
            next += notification.isUnread(pending) ? 1 : 0;
        const QString userId = m_feed->userId();
        if (!userId.isEmpty() && (next != m_stored || userId != m_storedFor)) {
            m_stored = next;
            m_storedFor = userId;
            m_feed->cache().storeCount(userId, next);
        }
    } else {
        next = m_feed->cachedUnreadCount();
    }
    if (next == m_value)
        return;
    m_value = next;
    emit changed();
}

} // namespace corvella
