#pragma once

#include "core/push/unread_count.h"

#include <QPointer>

namespace corvella {

class NotificationFeed;
class PendingReadsController;

// The unread count from the live feed: rows with no read time and no pending read mark. Each count is kept
// in the local cache; before the first window (or while it fails) the cached count stands in.
class FeedUnreadCount : public UnreadCount
{
    Q_OBJECT
public:
    FeedUnreadCount(NotificationFeed &feed, PendingReadsController &pending, QObject *parent = nullptr);

    int value() const override { return m_value; }

private:
    void recompute();

    QPointer<NotificationFeed> m_feed;
    QPointer<PendingReadsController> m_pending;
    int m_value = 0;
    // The last count kept in the cache, and whose it was.
    int m_stored = -1;
    QString m_storedFor;
};

} // namespace corvella
