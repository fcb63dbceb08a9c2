#pragma once

#include "domain/reminders/recording_reminders_controller.h"
#include "domain/reminders/recording_reminders_notifier.h"
#include "domain/reminders/reminder_compose_request.h"
#include "domain/settings/first_run/push_permission.h"
#include "domain/reminders/recording_reminder.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QTime>
#include <QVariantList>

#include <QCoroTask>

namespace corvella {


// The recording reminders on the notification preferences page: one card per reminder, whether they can
// appear at all (notifications on, off for good, or off with an offer to turn them on), and the edits, each
// answered with a toast when it could not be scheduled. Adding asks the view for a time first; one add runs
// at a time, so a second tap while the picker is up opens nothing.
class RemindersSectionState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // Where toasts show: the section's own item.
    Q_PROPERTY(QQuickItem *host MEMBER m_host NOTIFY hostChanged)
    // One map per reminder, in list order: id, hour, minute, timeLabel, timeName, noDays, days (seven maps,
    // Sunday first: weekday, narrow, name, on).
    Q_PROPERTY(QVariantList cards READ cards NOTIFY cardsChanged)
    // "ok", "off" or "needsPermission"; announced again when the list changes, which the cannot-fire row needs.
    Q_PROPERTY(QString delivery READ delivery NOTIFY deliveryChanged)
    Q_PROPERTY(bool showsCannotFire READ showsCannotFire NOTIFY deliveryChanged)
    Q_PROPERTY(bool dimmed READ dimmed NOTIFY deliveryChanged)
    Q_PROPERTY(bool adding READ adding NOTIFY addingChanged)

public:
    enum class Delivery { ok, off, needsPermission };

    explicit RemindersSectionState(QObject *parent = nullptr);
    ~RemindersSectionState() override;

    void classBegin() override {}
    void componentComplete() override;
    // Tests: the section over these instead of the app's; the permission may be null (undecided).
    void attach(RecordingRemindersController *controller, PushPermissionController *permission,
                ReminderComposeRequest *request);

    static Delivery deliveryOf(const PushPermissionController *permission);

    QVariantList cards() const;
    QString delivery() const;
    bool showsCannotFire() const;
    bool dimmed() const { return deliveryOf(m_permission) != Delivery::ok; }
    bool adding() const { return m_adding; }

    // The add card was tapped: true when the view should open the time picker at 09:00; false while an add
    // is already under way.
    Q_INVOKABLE bool beginAdd();
    // The picker's answer to beginAdd: a time, or dismissed.
    Q_INVOKABLE void addAt(int hour, int minute);
    Q_INVOKABLE void cancelAdd();
    // A compose request left by the reminders introduction, taken once.
    Q_INVOKABLE bool takeComposeRequest();

    Q_INVOKABLE void setTime(int id, int hour, int minute);
    Q_INVOKABLE void toggleDay(int id, int weekday);
    Q_INVOKABLE void remove(int id);
    // The cannot-fire row's "Turn on notifications".
    Q_INVOKABLE void enableNotifications();

signals:
    void hostChanged();
    void cardsChanged();
    void deliveryChanged();
    void addingChanged();

private:
    friend QCoro::Task<void> runReminderAdd(QPointer<RemindersSectionState> section, QTime time);
    friend QCoro::Task<void> runReminderEdit(QPointer<RemindersSectionState> section, QCoro::Task<bool> edit);
    friend QCoro::Task<void> runReminderRemove(QPointer<RemindersSectionState> section, RecordingReminder removed);
    void setAdding(bool adding);
    void showFailed();
    void attachController(RecordingRemindersController *controller);

    QPointer<QQuickItem> m_host;
    QPointer<RecordingRemindersNotifier> m_notifier;
    QPointer<RecordingRemindersController> m_controller;
    QPointer<PushPermissionController> m_permission;
    QPointer<ReminderComposeRequest> m_request;
    bool m_adding = false;
};

} // namespace corvella
