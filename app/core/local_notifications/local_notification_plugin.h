#pragma once

#include <QList>
#include <QString>
#include <QTime>

namespace corvella {

// One local notification: the app's id (7302 for the recording-call notice, 900000 and up for reminders), what
// it shows, and the payload a tap hands back ("recording_call", or a push-style JSON object as text).
struct LocalNotificationRequest
{
    int id = 0;
    QString title;
    QString body;
    QString payload;
    // A category defined at initialisation ("recording_call" brings its buttons); empty for none.
    QString category;

    friend bool operator==(const LocalNotificationRequest &, const LocalNotificationRequest &) = default;
};

// A weekly repetition: the local weekday (1 Monday to 7 Sunday) and time of day.
struct WeeklyTime
{
    int weekday = 1;
    QTime time;
};

// The shared local-notification service. Call LocalNotifications::ensureInitialized first.
class LocalNotificationPlugin
{
public:
    virtual ~LocalNotificationPlugin() = default;
    // Shows the notification now; an id shown again replaces its notification.
    virtual void show(const LocalNotificationRequest &request) = 0;
    // Shows it every week at that local weekday and time, from the next one on.
    virtual void scheduleWeekly(const LocalNotificationRequest &request, WeeklyTime when) = 0;
    // The scheduled requests that have not been withdrawn.
    virtual QList<LocalNotificationRequest> pendingRequests() const = 0;
    // Withdraws the notification with this id, shown or scheduled.
    virtual void cancel(int id) = 0;
    virtual void cancelAll() = 0;
};

} // namespace corvella
