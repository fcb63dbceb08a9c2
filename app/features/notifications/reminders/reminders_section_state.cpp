/*
 * Runs the reminders section: it turns the controller's reminders into card maps for QML, reduces
 * the push permission to a delivery state, and starts a coroutine for each add, edit or removal.
 * An add begins with beginAdd(), which raises the adding flag, and goes on to addAt() or
 * cancelAdd(). List changes return through remindersChanged, which makes QML read the cards again.
 * The coroutines hold the section by QPointer because it can be destroyed while they wait.
 */
#include "features/notifications/reminders/reminders_section_state.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/widgets/app_toast.h"
#include "domain/reminders/recording_reminders_controller.h"
#include "domain/reminders/recording_reminders_notifier.h"
#include "domain/reminders/reminder_compose_request.h"
#include "domain/settings/first_run/push_permission.h"
#include "features/notifications/reminders/reminder_time_label.h"
#include "features/notifications/reminders/undo_toast.h"
#include "logging/exception_text.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QLocale>

namespace corvella {

namespace {

const QString kRemindersSectionTag = QStringLiteral("RemindersSection");

// Sunday first, as the week reads in the app's calendars.
constexpr int kSundayFirst[] = {7, 1, 2, 3, 4, 5, 6};

QString remindMeAt()
{
    return l10nText(QStringLiteral("Remind me at"), QStringLiteral("သတိပေးမယ့် အချိန်"));
}

// Gives seven entries, Sunday first, each with Qt's weekday number (1 is Monday, 7 is Sunday). A
// reminder with days 1 to 5 yields "on" as false, five times true, then false.
QVariantList dayDotsOf(const RecordingReminder &reminder)
{
    const QLocale locale(viewLanguageCode());
    QVariantList dots;
    for (int weekday : kSundayFirst) {
        dots.append(QVariantMap{
            {QStringLiteral("weekday"), weekday},
            {QStringLiteral("narrow"), locale.dayName(weekday, QLocale::NarrowFormat)},
            {QStringLiteral("name"), locale.dayName(weekday, QLocale::LongFormat)},
            {QStringLiteral("on"), reminder.hasDay(weekday)},
        });
    }
    return dots;
}

// Asks for the permission after an add, where asking can still lead somewhere: an undecided permission, or
// one that is off while the system's prompt can still be shown in place.
QCoro::Task<void> askAfterAdd(QPointer<PushPermissionController> permission)
{
    if (!permission)
        co_return;
    // An enabled permission, or a disabled one with no prompt left to show, falls through and the
    // task completes at once.
    const PushPermissionStatus status = permission->status();
    if (status == PushPermissionStatus::unknown
        || (status == PushPermissionStatus::disabled && permission->canAskInPlace())) {
        auto enabling = permission->enable();
        co_await std::move(enabling);
    }
}

} // namespace

// Owns the adding flag from addAt() onwards: while the section is alive, every way out of here
// lowers it, or beginAdd() would keep refusing new adds.
QCoro::Task<void> runReminderAdd(QPointer<RemindersSectionState> section, QTime time)
{
    try {
        QPointer<RecordingRemindersController> controller = section ? section->m_controller : nullptr;
        if (!controller) {
            if (section)
                section->setAdding(false);
            co_return;
        }
        // A new reminder starts on the workdays; other days are chosen afterwards with
        // toggleDay().
        auto adding = controller->add(time, RecordingRemindersController::kWorkdays);
        const ReminderAddResult result = co_await std::move(adding);
        if (!section)
            co_return;
        // A duplicate is told as plain information, not as an error, and ends before the
        // permission question.
        if (result == ReminderAddResult::duplicate) {
            AppToast::success(section->m_host, l10nText(QStringLiteral("You already have this reminder."),
                                                        QStringLiteral("ဒီသတိပေးချက် ရှိပြီးသားပါ။")));
            section->setAdding(false);
            co_return;
        }
        // No return here: after the error toast the permission is still asked for, as after a
        // scheduled add.
        if (result == ReminderAddResult::notScheduled)
            section->showFailed();
        // The adding flag stays up during this wait too, so another add can begin only once the
        // asking has finished.
        auto asking = askAfterAdd(section->m_permission);
        co_await std::move(asking);
    } catch (...) {
        // Exceptions from the add or from the asking stop here, so that the reset below still
        // runs.
        logLine(kRemindersSectionTag, QStringLiteral("add failed: ") + currentExceptionText());
    }
    if (section)
        section->setAdding(false);
}

// Receives an edit that is already under way, since QCoro tasks start when called; this only waits
// for the result. Time and day changes share it.
QCoro::Task<void> runReminderEdit(QPointer<RemindersSectionState> section, QCoro::Task<bool> edit)
{
    const bool scheduled = co_await std::move(edit);
    // The change stays in the list either way; only its scheduling failed.
    if (!scheduled && section)
        section->showFailed();
}

// The reminder is taken as a full copy because Undo needs its time and days after the list has
// dropped it.
QCoro::Task<void> runReminderRemove(QPointer<RemindersSectionState> section, RecordingReminder removed)
{
    QPointer<RecordingRemindersController> controller = section ? section->m_controller : nullptr;
    if (!controller)
        co_return;
    auto removing = controller->remove(removed.id);
    // Whether the removal could be scheduled is not shown: the reminder is gone and Undo brings it back.
    co_await std::move(removing);
    if (!section)
        co_return;
    // The action holds the controller, not the section, so Undo puts the reminder back in the list
    // it came from even if the section has closed or now follows another user.
    showUndoToast(section->m_host, l10nText(QStringLiteral("Reminder deleted"), QStringLiteral("သတိပေးချက် ဖျက်ပြီးပါပြီ")),
                  [controller, removed] {
                      if (controller)
                          QCoro::Task<bool> restoring = controller->restore(removed);
                  });
}

RemindersSectionState::RemindersSectionState(QObject *parent)
    : QObject(parent)
{
    // The cards carry translated texts and day names, so a language switch has to rebuild them.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &RemindersSectionState::cardsChanged);
}

RemindersSectionState::~RemindersSectionState() = default;

void RemindersSectionState::componentComplete()
{
    ProviderScope *scope = ProviderScope::of(this);
    // Without a scope the section stays unattached: it has no cards, and an add that is begun
    // simply ends.
    if (!scope)
        return;
    RecordingRemindersNotifier &notifier = scope->read(recordingRemindersProvider);
    m_notifier = &notifier;
    // Another user signed in: the section follows that user's list.
    connect(&notifier, &RecordingRemindersNotifier::controllerChanged, this, [this] {
        if (m_notifier)
            attachController(&m_notifier->controller());
    });
    attach(&notifier.controller(), &scope->read(pushPermissionProvider), &scope->read(reminderComposeRequestProvider));
}

void RemindersSectionState::attach(RecordingRemindersController *controller, PushPermissionController *permission,
                                   ReminderComposeRequest *request)
{
    // The permission is replaced before attachController() runs, because that emits
    // deliveryChanged and its readers must already see the new permission.
    if (m_permission)
        disconnect(m_permission, nullptr, this, nullptr);
    m_permission = permission;
    m_request = request;
    if (permission)
        connect(permission, &PushPermissionController::statusChanged, this, &RemindersSectionState::deliveryChanged);
    attachController(controller);
    emit deliveryChanged();
}

void RemindersSectionState::attachController(RecordingRemindersController *controller)
{
    // Removes both connections to the old controller, so that a former user's list no longer
    // refreshes this section. A null controller is accepted and leaves the cards empty.
    if (m_controller)
        disconnect(m_controller, nullptr, this, nullptr);
    m_controller = controller;
    if (controller) {
        connect(controller, &RecordingRemindersController::remindersChanged, this, &RemindersSectionState::cardsChanged);
        // The cannot-fire row shows only above reminders, so it comes and goes with the first and the last.
        connect(controller, &RecordingRemindersController::remindersChanged, this, &RemindersSectionState::deliveryChanged);
    }
    emit cardsChanged();
    emit deliveryChanged();
}

RemindersSectionState::Delivery RemindersSectionState::deliveryOf(const PushPermissionController *permission)
{
    // The order matters: an enabled permission is ok before canTurnOn() is even asked. A missing
    // permission passes both checks and gives needsPermission.
    if (permission && permission->status() == PushPermissionStatus::enabled)
        return Delivery::ok;
    // Where nothing could ever show a notification, offering to turn them on would lead nowhere.
    if (permission && !permission->canTurnOn())
        return Delivery::off;
    return Delivery::needsPermission;
}

QVariantList RemindersSectionState::cards() const
{
    QVariantList cards;
    if (!m_controller)
        return cards;
    for (const RecordingReminder &reminder : m_controller->reminders()) {
        const QString label = reminderTimeLabel(reminder.hour, reminder.minute);
        // "noDays" is sent separately because "days" has seven entries even when none is on.
        // "timeName" joins the prompt and the label, as in "Remind me at 8:30 AM".
        cards.append(QVariantMap{
            {QStringLiteral("id"), reminder.id},
            {QStringLiteral("hour"), reminder.hour},
            {QStringLiteral("minute"), reminder.minute},
            {QStringLiteral("timeLabel"), label},
            {QStringLiteral("timeName"), remindMeAt() + QLatin1Char(' ') + label},
            {QStringLiteral("noDays"), reminder.days.isEmpty()},
            {QStringLiteral("days"), dayDotsOf(reminder)},
        });
    }
    return cards;
}

QString RemindersSectionState::delivery() const
{
    switch (deliveryOf(m_permission)) {
    case Delivery::ok: return QStringLiteral("ok");
    case Delivery::off: return QStringLiteral("off");
    case Delivery::needsPermission: return QStringLiteral("needsPermission");
    }
    // deliveryOf() returns only the three values handled above; this line gives the function a
    // return on every path.
    return QStringLiteral("ok");
}

bool RemindersSectionState::showsCannotFire() const
{
    return dimmed() && m_controller && !m_controller->reminders().isEmpty();
}

bool RemindersSectionState::beginAdd()
{
    // A second tap while an add is in progress gets false, so only the caller that got true should
    // go on to pick a time.
    if (m_adding)
        return false;
    setAdding(true);
    return true;
}

void RemindersSectionState::addAt(int hour, int minute)
{
    // A time that arrives after cancelAdd(), or without beginAdd(), is ignored.
    if (!m_adding)
        return;
    const QTime time(hour, minute);
    // QTime rejects values outside the clock, such as hour 24 or minute 60. The flag is lowered
    // here because no coroutine will start to do it.
    if (!time.isValid()) {
        setAdding(false);
        return;
    }
    runReminderAdd(this, time);
}

void RemindersSectionState::cancelAdd()
{
    setAdding(false);
}

bool RemindersSectionState::takeComposeRequest()
{
    // The request is the one ReminderIntroModel::setReminder() leaves before opening the page;
    // with no request object the answer is false.
    return m_request && m_request->take();
}

void RemindersSectionState::setTime(int id, int hour, int minute)
{
    const QTime time(hour, minute);
    // An invalid time is dropped before the controller is called, so the reminder keeps the time
    // it had.
    if (m_controller && time.isValid())
        runReminderEdit(this, m_controller->setTime(id, time));
}

void RemindersSectionState::toggleDay(int id, int weekday)
{
    // The weekday is the number sent in the day dots, so Sunday is 7, not 0.
    if (m_controller)
        runReminderEdit(this, m_controller->toggleDay(id, weekday));
}

void RemindersSectionState::remove(int id)
{
    if (!m_controller)
        return;
    for (const RecordingReminder &reminder : m_controller->reminders()) {
        if (reminder.id == id) {
            // The copy is made as the coroutine is called, before the removal begins. Returning
            // right after keeps the loop from going on over a list that has just changed; an
            // unknown id does nothing.
            runReminderRemove(this, reminder);
            return;
        }
    }
}

void RemindersSectionState::enableNotifications()
{
    // The task is not awaited; a changed status comes back through statusChanged and refreshes the
    // delivery state.
    if (m_permission)
        QCoro::Task<bool> enabling = m_permission->enable();
}

void RemindersSectionState::setAdding(bool adding)
{
    // Repeated resets are silent, so cancelAdd() may be called when no add is in progress.
    if (m_adding == adding)
        return;
    m_adding = adding;
    emit addingChanged();
}

// Shared by adds and edits whose scheduling failed.
void RemindersSectionState::showFailed()
{
    AppToast::error(m_host, l10nText(QStringLiteral("Couldn't set this reminder. Try again."),
                                     QStringLiteral("ဒီသတိပေးချက်ကို သတ်မှတ်လို့ မရသေးပါ။ ထပ်ကြိုးစားပါ။")));
}

} // namespace corvella
