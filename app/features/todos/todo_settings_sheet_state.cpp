/*
 * Holds the state of three settings switches and saves each one as it is flipped. attach must come
 * first: until there is a scope the getters return defaults and the setters do nothing. The two
 * profile flags are not kept here but read from their providers, and saveAccount judges a save by
 * reading the flag back. The write-back choice is kept in m_writeBack, shown at once and put back
 * if storing fails. The outcomes go through set, which keeps one status per row. The sheet may
 * close during a wait, so the coroutines check a guarded pointer before touching it again.
 */
#include "features/todos/todo_settings_sheet_state.h"

#include "core/network/connectivity_providers.h"
#include "domain/profile/staff/profile_flag.h"
#include "domain/profile/state/profile_notifier.h"
#include "domain/settings/first_run/push_permission.h"
#include "domain/tasks/link/task_write_back_service.h"
#include "logging/exception_text.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

namespace corvella {

namespace {

// These keys must match the literals that the status getters in the header look up; a key that
// differs would leave its row on "idle".
const QString kRemindersRow = QStringLiteral("reminders");
const QString kAutoAddRow = QStringLiteral("autoAdd");
const QString kWriteBackRow = QStringLiteral("writeBack");

} // namespace

TodoSettingsSheetState::TodoSettingsSheetState(QObject *parent)
    : QObject(parent)
{
}

TodoSettingsSheetState::~TodoSettingsSheetState() = default;

void TodoSettingsSheetState::componentComplete()
{
    attach(ProviderScope::of(this), [] { return std::make_unique<QtTriageTimer>(); });
}

void TodoSettingsSheetState::attach(ProviderScope *scope, TimerFactory timers)
{
    m_scope = scope;
    m_timers = std::move(timers);
    if (!m_scope)
        return;
    for (ProfileFlag *flag : {&m_scope->read(todoRemindersProvider), &m_scope->read(todoAutoAddProvider)})
        connect(flag, &ProfileFlag::valueChanged, this, &TodoSettingsSheetState::valuesChanged);
    // notificationsOff depends on the permission as well as on the reminders flag, so a change of
    // either has to notify.
    connect(&m_scope->read(pushPermissionProvider), &PushPermissionController::statusChanged, this,
            &TodoSettingsSheetState::valuesChanged);
    QCoro::connect(readWriteBack(), this, [] {});
    // Bindings may have read the defaults (reminders on, auto-add off) before the scope was set,
    // so they are told to read again.
    emit valuesChanged();
}

QCoro::Task<> TodoSettingsSheetState::readWriteBack()
{
    QPointer<TodoSettingsSheetState> self(this);
    QCoro::Task<bool> reading = m_scope->read(taskWriteBackServiceProvider).alwaysWriteBack();
    const bool always = co_await std::move(reading);
    if (!self)
        co_return;
    // From here on writeBackKnown is true and setWriteBack accepts flips.
    m_writeBack = always;
    emit valuesChanged();
}

bool TodoSettingsSheetState::reminders() const
{
    return m_scope ? m_scope->read(todoRemindersProvider).value() : true;
}

bool TodoSettingsSheetState::autoAdd() const
{
    return m_scope ? m_scope->read(todoAutoAddProvider).value() : false;
}

bool TodoSettingsSheetState::notificationsOff() const
{
    return m_scope && reminders() && m_scope->read(pushPermissionProvider).status() == PushPermissionStatus::disabled;
}

QString TodoSettingsSheetState::statusName(RowStatus status)
{
    switch (status) {
    case RowStatus::idle: return QStringLiteral("idle");
    case RowStatus::saving: return QStringLiteral("saving");
    case RowStatus::saved: return QStringLiteral("saved");
    case RowStatus::failed: return QStringLiteral("failed");
    }
    return QStringLiteral("idle");
}

void TodoSettingsSheetState::set(const QString &key, RowStatus status)
{
    m_statuses.insert(key, status);
    emit statusesChanged();
    // Only "saved" is timed; "saving" and "failed" stay until another status replaces them.
    if (status != RowStatus::saved || !m_timers)
        return;
    // Each "Saved" has its own three seconds: a second save of the row meanwhile does not lengthen the first's.
    std::unique_ptr<TriageTimer> timer = m_timers();
    QPointer<TodoSettingsSheetState> self(this);
    timer->start(std::chrono::milliseconds(kSavedShownMs), [self, key] {
        // The row may have moved on since: saved at 0 s and flipped again at 2 s, it is still
        // "saving" when this fires at 3 s, and must not be set to idle.
        if (!self || self->rowStatus(key) != RowStatus::saved)
            return;
        self->m_statuses.insert(key, RowStatus::idle);
        emit self->statusesChanged();
    });
    // The sheet has to own the timer, or it would be destroyed at the end of this call, before it
    // fires.
    m_savedTimers.push_back(std::move(timer));
}

QCoro::Task<> TodoSettingsSheetState::saveAccount(QString key, bool wanted, std::function<QCoro::Task<>()> write,
                                                  std::function<bool()> readBack)
{
    QPointer<TodoSettingsSheetState> self(this);
    // Offline or blocked, nothing is sent: the row says so at once.
    if (m_scope->read(networkStatusProvider).state() != NetworkStatus::online) {
        set(key, RowStatus::failed);
        co_return;
    }
    set(key, RowStatus::saving);
    // Starts as failed, so a write that throws needs no further handling than the log line.
    RowStatus outcome = RowStatus::failed;
    try {
        // The write is a lambda coroutine that reaches its captures through the function object.
        // That object must live until the write ends, which it does as a by-value parameter of
        // this coroutine.
        QCoro::Task<> writing = write();
        co_await std::move(writing);
        // A write that returns without throwing is not enough: if true was wanted and the flag
        // still reads false, the row says failed.
        if (self)
            outcome = readBack() == wanted ? RowStatus::saved : RowStatus::failed;
    } catch (...) {
        logLine(QStringLiteral("TodoSettings"), key + QStringLiteral(" not saved: ") + currentExceptionText());
    }
    if (self)
        set(key, outcome);
}

void TodoSettingsSheetState::setReminders(bool on)
{
    // A flip while the row is still saving is ignored, so at most one write of this flag is under
    // way from this sheet.
    if (!m_scope || rowStatus(kRemindersRow) == RowStatus::saving)
        return;
    // The lambdas hold a guarded scope and not the sheet, as they may run after a wait.
    QPointer<ProviderScope> scope = m_scope;
    QCoro::connect(saveAccount(kRemindersRow, on,
        [scope, on]() -> QCoro::Task<> { if (scope) co_await scope->read(profileProvider).setTodoReminders(on); },
        [scope] { return scope && scope->read(todoRemindersProvider).value(); }), this, [] {});
}

void TodoSettingsSheetState::setAutoAdd(bool on)
{
    if (!m_scope || rowStatus(kAutoAddRow) == RowStatus::saving)
        return;
    QPointer<ProviderScope> scope = m_scope;
    QCoro::connect(saveAccount(kAutoAddRow, on,
        [scope, on]() -> QCoro::Task<> { if (scope) co_await scope->read(profileProvider).setTodoAutoAdd(on); },
        [scope] { return scope && scope->read(todoAutoAddProvider).value(); }), this, [] {});
}

void TodoSettingsSheetState::setWriteBack(bool on)
{
    // Flips are ignored until the stored choice has been read; otherwise that read could end later
    // and overwrite the new choice.
    if (!m_scope || !m_writeBack)
        return;
    m_writeBack = on;
    emit valuesChanged();
    QCoro::connect(storeWriteBack(on), this, [] {});
}

QCoro::Task<> TodoSettingsSheetState::storeWriteBack(bool on)
{
    QPointer<TodoSettingsSheetState> self(this);
    bool stored = false;
    try {
        QCoro::Task<> writing = m_scope->read(taskWriteBackServiceProvider).setAlwaysWriteBack(on);
        co_await std::move(writing);
        stored = true;
    } catch (...) {
        logLine(QStringLiteral("TodoSettings"), QStringLiteral("writeBack not stored: ") + currentExceptionText());
    }
    if (!self)
        co_return;
    if (!stored) {
        // Takes back the value setWriteBack showed in advance: a true that could not be stored
        // becomes false again.
        m_writeBack = !on;
        emit valuesChanged();
    }
    set(kWriteBackRow, stored ? RowStatus::saved : RowStatus::failed);
}

void TodoSettingsSheetState::turnOnNotifications()
{
    if (!m_scope)
        return;
    QPointer<PushPermissionController> permission(&m_scope->read(pushPermissionProvider));
    // The request is tied to the permission object and not to the sheet. Its result can be
    // ignored, because attach listens to statusChanged and refreshes the values from there.
    QCoro::connect(permission->enable(), permission.data(), [](bool) {});
}

} // namespace corvella
