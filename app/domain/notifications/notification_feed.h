#pragma once

#include "core/state/async_value.h"
#include "core/state/latch.h"
#include "core/state/signed_in_user_tracker.h"
#include "domain/notifications/app_notification.h"
#include "domain/notifications/notification_cache.h"
#include "domain/notifications/notification_source.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace corvella {

class CurrentUserNotifier;

// The signed-in user's live window of newest notifications, newest first, with the copy the local cache kept
// of it for instant and offline display. Every delivered window is sorted by the server's time text (so the
// order does not depend on how changes arrived) and its first rows are cached. Signed out it holds one empty
// list and caches nothing. Given a latch, it follows the server only once the latch is open (the cached copy is
// read at once): the live connection loads the network's encryption libraries, which the app's first screen
// does not need.
class NotificationFeed : public QObject
{
    Q_OBJECT
public:
    NotificationFeed(CurrentUserNotifier &user, NotificationSource &source, NotificationCache cache,
                     Latch *followFrom = nullptr, QObject *parent = nullptr);
    ~NotificationFeed() override;

    const AsyncValue<QList<AppNotification>> &live() const { return m_live; }
    // The cached copy of the window; none when there is none (or while it loads).
    const std::optional<QList<AppNotification>> &cached() const { return m_cached; }
    // The unread count cached with the window; 0 until it is read.
    int cachedUnreadCount() const { return m_cachedCount; }
    QString userId() const { return m_tracker.userId(); }
    NotificationCache &cache() { return m_cache; }

    // Follows again from scratch (pull to refresh, Retry): the window keeps its rows while it reloads.
    void refresh();

    // The rows sorted newest first by their "created_at" text; a missing one sorts as empty text.
    static QList<QJsonObject> sortedNewestFirst(QList<QJsonObject> rows);

signals:
    // The live window changed (data, loading or failure).
    void liveChanged();
    void cachedChanged();
    // A window arrived from the server: unsent read marks may now go out.
    void windowDelivered();

private:
    void startOver(const std::optional<QString> &userId);
    void follow();
    void followOnceAllowed();
    void onRows(const QList<QJsonObject> &rows);
    void onFailed(std::exception_ptr error);
    QCoro::Task<> loadCached(QString userId);

    SignedInUserTracker m_tracker;
    NotificationSource &m_source;
    NotificationCache m_cache;
    QPointer<Latch> m_followFrom;
    bool m_waitingToFollow = false;
    std::unique_ptr<NotificationFollow> m_follow;
    AsyncValue<QList<AppNotification>> m_live;
    std::optional<QList<AppNotification>> m_cached;
    int m_cachedCount = 0;
    quint64 m_generation = 0;
};

} // namespace corvella
