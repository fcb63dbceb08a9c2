#include "features/todos/sheet/add_todo_sheet_state.h"

#include "core/l10n/app_localizations.h"
#include "domain/profile/staff/profile_flag.h"
#include "domain/tasks/presentation/due_label.h"
#include "features/todos/sheet/todo_sheet_handler.h"
#include "logging/exception_text.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <algorithm>

namespace corvella {

namespace {

// An all-day due date is stored as the last minute of its day; start() tests for the same 23:59,
// so the two must change together.
const QTime kAllDayTime(23, 59);
const QTime kFirstOfferedTime(9, 0);

std::optional<QString> sheetTextOrNone(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

QDate firstPickableOf(const QDate &today)
{
    return QDate(today.year() - 1, 1, 1);
}

// Only 1 January of the last year is inside the range: with today in 2026, days run from 1 January
// 2025 to 1 January 2031.
QDate lastPickableOf(const QDate &today)
{
    return QDate(today.year() + 5, 1, 1);
}

} // namespace

AddTodoSheetState::AddTodoSheetState(QObject *parent)
    : QObject(parent)
{
}

AddTodoSheetState::~AddTodoSheetState() = default;

void AddTodoSheetState::componentComplete()
{
    attach(ProviderScope::of(this), QDateTime::currentDateTime());
}

void AddTodoSheetState::attach(ProviderScope *scope, const QDateTime &now)
{
    m_scope = scope;
    // Read once here rather than on each use, so the date range does not move if the sheet stays
    // open past New Year; the year properties are declared constant.
    m_now = now;
    if (m_scope)
        connect(&m_scope->read(todoRemindersProvider), &ProfileFlag::valueChanged, this,
                &AddTodoSheetState::fieldsChanged);
    start();
}

void AddTodoSheetState::start()
{
    m_text = m_initialText.left(kMaxTextLength);
    m_owner = m_initialOwner;
    const QDateTime due = m_initialDueAt.toDateTime();
    m_openedWithDue = due.isValid();
    // Converted to local time first, because the 23:59 check and the pickers read wall-clock
    // values.
    m_dueAt = m_openedWithDue ? std::optional<QDateTime>(due.toLocalTime()) : std::nullopt;
    // Older rows mark a whole day by 23:59 instead of the flag.
    m_allDay = m_dueAt && (m_initialDueAllDay || m_dueAt->time().toString(u"HH:mm") == u"23:59");
    m_priority = m_initialPriority.trimmed();
    emit fieldsChanged();
    emit statusChanged();
}

QObject *AddTodoSheetState::handler() const
{
    return m_handler.data();
}

void AddTodoSheetState::setHandler(QObject *handler)
{
    m_handler = qobject_cast<TodoSheetHandler *>(handler);
}

QString AddTodoSheetState::dueLabel() const
{
    return m_dueAt ? formatDueLabel(*m_dueAt, m_allDay) : QString();
}

QString AddTodoSheetState::reminderText() const
{
    if (!m_dueAt || !m_scope || !m_scope->read(todoRemindersProvider).value())
        return {};
    return m_allDay ? l10nText(QStringLiteral("You'll get a reminder the morning it's due"),
                               QStringLiteral("ရက်ရောက်တဲ့နေ့ မနက်မှာ သတိပေးချက် ရပါမယ်"))
                    : l10nText(QStringLiteral("You'll get a reminder when it's due"),
                               QStringLiteral("ရက်ရောက်တဲ့အချိန်မှာ သတိပေးချက် ရပါမယ်"));
}

QDate AddTodoSheetState::firstPickableDate() const
{
    return firstPickableOf(m_now.date());
}

QDate AddTodoSheetState::lastPickableDate() const
{
    return lastPickableOf(m_now.date());
}

// With today 10 March 2026, a due day of 5 May 2020 lies before the range and gives 1 January
// 2025, while 20 June 2026 is returned as it is.
QDate AddTodoSheetState::datePickerStartFor(const std::optional<QDateTime> &due, const QDate &today)
{
    const QDate wanted = due ? due->toLocalTime().date() : today;
    return std::clamp(wanted, firstPickableOf(today), lastPickableOf(today));
}

QDate AddTodoSheetState::datePickerStart() const
{
    return datePickerStartFor(m_dueAt, m_now.date());
}

bool AddTodoSheetState::isPickable(int year, int month, int day) const
{
    const QDate date(year, month, day);
    return date.isValid() && date >= firstPickableDate() && date <= lastPickableDate();
}

QString AddTodoSheetState::monthTitle(int year, int month)
{
    static const char *const kEnglish[] = {"January", "February", "March", "April", "May", "June", "July",
                                           "August", "September", "October", "November", "December"};
    static const char *const kBurmese[] = {"ဇန်နဝါရီ", "ဖေဖော်ဝါရီ", "မတ်", "ဧပြီ", "မေ", "ဇွန်", "ဇူလိုင်",
                                           "ဩဂုတ်", "စက်တင်ဘာ", "အောက်တိုဘာ", "နိုဝင်ဘာ", "ဒီဇင်ဘာ"};
    const int index = std::clamp(month, 1, 12) - 1;
    return l10nText(QString::fromUtf8(kEnglish[index]), QString::fromUtf8(kBurmese[index])) + QLatin1Char(' ')
           + QString::number(year);
}

int AddTodoSheetState::timePickerHour() const
{
    // An all-day date holds 23:59 only as a marker, so the dialog then starts from 9:00, as it
    // does without a date; 14:30 gives 14 here and 30 in timePickerMinute().
    return m_dueAt && !m_allDay ? m_dueAt->time().hour() : kFirstOfferedTime.hour();
}

int AddTodoSheetState::timePickerMinute() const
{
    return m_dueAt && !m_allDay ? m_dueAt->time().minute() : kFirstOfferedTime.minute();
}

TodoDraft AddTodoSheetState::draft() const
{
    TodoDraft draft;
    draft.text = m_text.trimmed();
    draft.owner = sheetTextOrNone(m_owner);
    draft.dueAt = m_dueAt;
    draft.dueAllDay = allDay();
    draft.priority = sheetTextOrNone(m_priority);
    // True only when a due date present at opening is now gone; a date added and removed in the
    // same sheet leaves it false.
    draft.clearDue = m_openedWithDue && !m_dueAt;
    return draft;
}

void AddTodoSheetState::changed()
{
    emit fieldsChanged();
    if (m_handler)
        m_handler->reportDraft(draft());
    // Emits statusChanged as well, which canSubmit relies on: typing the first letter must enable
    // submitting. Passing m_saving on keeps a running save locked.
    setStatus(m_saving, QString());
}

void AddTodoSheetState::setStatus(bool saving, const QString &error)
{
    m_saving = saving;
    m_error = error;
    emit statusChanged();
}

void AddTodoSheetState::setText(const QString &text)
{
    // Cut before comparing, so typing past the limit counts as no change and reports nothing.
    const QString kept = text.left(kMaxTextLength);
    if (kept == m_text)
        return;
    m_text = kept;
    changed();
}

void AddTodoSheetState::setOwner(const QString &owner)
{
    if (owner == m_owner)
        return;
    m_owner = owner;
    changed();
}

void AddTodoSheetState::tapPriority(const QString &value)
{
    m_priority = m_priority == value ? QString() : value;
    changed();
}

void AddTodoSheetState::chooseDueAt(const QDate &day, int hour, int minute)
{
    if (!day.isValid())
        return;
    m_dueAt = QDateTime(day, QTime(std::clamp(hour, 0, 23), std::clamp(minute, 0, 59)));
    m_allDay = false;
    changed();
}

void AddTodoSheetState::chooseDueDay(const QDate &day)
{
    if (!day.isValid())
        return;
    m_dueAt = QDateTime(day, kAllDayTime);
    m_allDay = true;
    changed();
}

void AddTodoSheetState::removeDue()
{
    m_dueAt.reset();
    m_allDay = false;
    changed();
}

void AddTodoSheetState::submit()
{
    if (m_saving)
        return;
    TodoDraft draft = this->draft();
    if (draft.text.isEmpty())
        return;
    if (!m_handler || !m_handler->saves()) {
        emit closeRequested(draft.toMap());
        return;
    }
    QCoro::connect(submitThrough(std::move(draft)), this, [] {});
}

QCoro::Task<> AddTodoSheetState::submitThrough(TodoDraft draft)
{
    QPointer<AddTodoSheetState> self(this);
    setStatus(true, QString());
    std::optional<QString> problem;
    try {
        // The draft is passed as a copy because closeRequested needs it after the wait. The call
        // sits inside the try so that a throw on starting the save is handled like one while
        // waiting.
        QCoro::Task<std::optional<QString>> saving = m_handler->submit(draft);
        problem = co_await std::move(saving);
    } catch (...) {
        // Callers word their refusals; one that throws instead still leaves the input in place.
        logLine(QStringLiteral("[TodoSheet]"), QStringLiteral("save failed: ") + currentExceptionText());
        problem = l10nText(QStringLiteral("Couldn't save. Please try again."),
                           QStringLiteral("သိမ်းလို့ မရပါ။ ထပ်ကြိုးစားကြည့်ပါ။"));
    }
    // A sheet dismissed meanwhile is gone; the save the caller made stands.
    if (!self)
        co_return;
    // Saving stays true on success, so no further submit gets through while the sheet closes.
    if (!problem) {
        emit closeRequested(draft.toMap());
        co_return;
    }
    setStatus(false, *problem);
}

QString AddTodoSheetState::hourLabel(int hour)
{
    // Hours 0 and 12 both show as 12: 0 gives "12 AM", 12 gives "12 PM" and 15 gives "3 PM".
    const int shown = hour % 12 == 0 ? 12 : hour % 12;
    return QString::number(shown) + (hour < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}

} // namespace corvella
