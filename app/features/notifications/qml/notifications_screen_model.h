#pragma once

#include "domain/notifications/app_notification.h"
#include "domain/notifications/notification_source.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QTimer>
#include <QVariantList>

#include <QCoroTask>

#include <memory>

namespace corvella {

class IsOnlineNotifier;
class NotificationFeed;
class NotificationSource;
class OlderNotificationsController;
class PendingReadsController;
class ProviderScope;

// The notifications page at "/notifications": the live rows (the cached ones while the live feed has none),
// the older pages below a full window, which of them are unread, and what the page's taps do: open one
// (marking it read first), pull to refresh, load older, mark all read.
class NotificationsScreenModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The item toasts and the detail sheet are shown from.
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    // "status" (nothing to show and the feed failed), "skeleton", "empty" or "list".
    Q_PROPERTY(QString phase READ phase NOTIFY contentChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY contentChanged)
    // The shown rows: {id, title, body, age, icon, unread}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY contentChanged)
    Q_PROPERTY(bool offline READ offline NOTIFY contentChanged)
    Q_PROPERTY(bool hasUnread READ hasUnread NOTIFY contentChanged)
    Q_PROPERTY(bool showLoadOlder READ showLoadOlder NOTIFY contentChanged)
    Q_PROPERTY(bool loadingOlder READ loadingOlder NOTIFY contentChanged)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)
public:
    // The longest a pull to refresh waits for the next window.
    static constexpr int kRefreshWaitMs = 8000;

    explicit NotificationsScreenModel(QObject *parent = nullptr);
    ~NotificationsScreenModel() override;

    void classBegin() override {}
    void componentComplete() override;
    void attachTo(ProviderScope &scope);

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *view);
    QString phase() const;
    QString errorText() const;
    QVariantList rows() const;
    bool offline() const;
    bool hasUnread() const;
    bool showLoadOlder() const;
    bool loadingOlder() const;
    bool refreshing() const { return m_refreshing; }

    // The status view's Retry: a new subscription.
    Q_INVOKABLE void retry();
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void loadOlder();
    Q_INVOKABLE void markAllRead();
    Q_INVOKABLE void openSettings();
    Q_INVOKABLE void back();
    // Marks the notification read when it is unread (without waiting) and gives what its detail sheet shows:
    // {id, icon, dateText, title, body, imageUrl, link, openLabel}; empty for an unknown id.
    Q_INVOKABLE QVariantMap open(const QString &id);
    Q_INVOKABLE void openLink(const QString &link);

    // The load-older row: only under a full live window, while older pages may exist.
    static bool loadOlderShown(bool fromCache, qsizetype liveRows, bool hasMore);

signals:
    void viewChanged();
    void contentChanged();
    void refreshingChanged();

private:
    // The rows shown and whether they are the cached ones; none when there are none to show.
    std::optional<QList<AppNotification>> baseRows(bool *fromCache) const;
    QList<AppNotification> shownList() const;
    QCoro::Task<> runRefresh();
    QCoro::Task<> runLoadOlder(NotificationCursor below);
    QCoro::Task<> runMarkAllRead();
    void rebuildOlder();

    QPointer<ProviderScope> m_scope;
    QPointer<NotificationFeed> m_feed;
    QPointer<PendingReadsController> m_pending;
    QPointer<IsOnlineNotifier> m_online;
    NotificationSource *m_source = nullptr;
    std::unique_ptr<OlderNotificationsController> m_older;
    QPointer<QQuickItem> m_view;
    QTimer m_ages;
    bool m_refreshing = false;
};

} // namespace corvella
