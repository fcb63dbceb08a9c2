#pragma once

#include "core/local_notifications/local_notification_plugin.h"
#include "desktop_notifications/desktop_notifier.h"

#include <QHash>
#include <QObject>
#include <QTimeZone>
#include <QTimer>

#include <functional>
#include <memory>

namespace corvella {

// Local notifications as desktop notices. The desktop's notification server keeps nothing for later, so
// weekly requests are kept here and shown at their next local weekday and time while the app runs; start-up
// schedules them again.
class DesktopLocalNotificationPlugin : public QObject, public LocalNotificationPlugin, private DesktopNoticeListener
{
    Q_OBJECT
public:
    // payload, and the id of the button used ("" for the notice itself).
    using TapCallback = std::function<void(const QString &payload, const QString &actionId)>;
    using Clock = std::function<QDateTime()>;

    // notifier: kept by the caller for the plugin's life.
    explicit DesktopLocalNotificationPlugin(DesktopNotifier &notifier, QObject *parent = nullptr);
    ~DesktopLocalNotificationPlugin() override;

    // The buttons of a category's notices.
    void defineCategory(const QString &category, QList<DesktopNoticeAction> actions);
    void setTapCallback(TapCallback callback) { m_tapped = std::move(callback); }
    // For tests: the clock and the zone that weekly times are read in.
    void setClock(Clock now, QTimeZone zone);

    void show(const LocalNotificationRequest &request) override;
    void scheduleWeekly(const LocalNotificationRequest &request, WeeklyTime when) override;
    QList<LocalNotificationRequest> pendingRequests() const override;
    void cancel(int id) override;
    void cancelAll() override;

    // When the weekly request with this id shows next; invalid when none is scheduled.
    QDateTime nextShowing(int id) const;

private:
    struct Weekly
    {
        LocalNotificationRequest request;
        WeeklyTime when;
        QDateTime next;
        std::unique_ptr<QTimer> timer;
    };

    void noticeActionInvoked(const QString &key, const QString &actionId) override;
    void noticeClosed(const QString &key) override;
    void arm(int id);

    DesktopNotifier &m_notifier;
    QHash<QString, QList<DesktopNoticeAction>> m_categories;
    // The payloads of the notices on the screen, by id.
    QHash<int, QString> m_shownPayloads;
    QHash<int, std::shared_ptr<Weekly>> m_weekly;
    TapCallback m_tapped;
    Clock m_now;
    QTimeZone m_zone;
};

} // namespace corvella
