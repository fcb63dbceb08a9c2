/*
 * Keeps a short list of the most urgent tasks as rows for QML and carries out the ticks, adds and
 * openings made on it. Changes of the tasks, the locale, the limit or the card form run rebuild,
 * which merges the open tasks with those held in m_linger, ranks them and emits previewChanged. A
 * ticked task is held there so that its row can stay, marked as leaving, until rowExited or an
 * undone or failed tick releases it. The counts are read from the notifier when asked for, not
 * stored.
 */
#include "features/todos/preview/tasks_preview_state.h"

#include "core/analytics/analytics.h"
#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/widgets/snack_bar_messenger.h"
#include "domain/notes/state/notes_view_requests.h"
#include "domain/tasks/state/tasks_notifier.h"
#include "features/todos/sheet/todo_sheet_handler.h"
#include "features/todos/todo_feedback.h"
#include "features/todos/todo_row_data.h"
#include "features/todos/view/todo_view_state.h"
#include "providers/provider_scope.h"

#include <algorithm>

namespace corvella {

namespace {

// A finished task of the type saveAdd returns, for a sheet that saves once the preview has gone.
// None means there is no problem text to show.
QCoro::Task<std::optional<QString>> previewGoneAnswer()
{
    co_return std::nullopt;
}

} // namespace

QList<Task> mostUrgent(const QList<Task> &tasks, int n, const QDateTime &now)
{
    // Each task is paired with its place in the list, which decides between equally urgent ones:
    // two equal tasks at places 0 and 1 stay in that order. All comparisons use the same now,
    // since a clock that moved during the sort could make them contradict each other.
    QList<std::pair<int, Task>> ranked;
    for (int i = 0; i < tasks.size(); ++i)
        ranked.append({i, tasks.at(i)});
    std::stable_sort(ranked.begin(), ranked.end(), [&now](const auto &a, const auto &b) {
        const int order = Task::compareUrgency(a.second, b.second, now);
        return order != 0 ? order < 0 : a.first < b.first;
    });
    QList<Task> first;
    // A limit above the list's size gives the whole list, so 3 asked of 2 tasks gives 2; zero or a
    // negative limit gives none.
    for (int i = 0; i < std::min<qsizetype>(n, ranked.size()); ++i)
        first.append(ranked.at(i).second);
    return first;
}

TasksPreviewState::TasksPreviewState(QObject *parent)
    : QObject(parent)
{
}

TasksPreviewState::~TasksPreviewState() = default;

void TasksPreviewState::componentComplete()
{
    attach(ProviderScope::of(this));
}

// Should run once for each object, because a second call would connect the signals again and
// rebuild twice for one change. With a null scope the preview stays empty but still follows the
// locale.
void TasksPreviewState::attach(ProviderScope *scope)
{
    m_scope = scope;
    if (TasksNotifier *tasks = notifier())
        connect(tasks, &TasksNotifier::changed, this, &TasksPreviewState::rebuild);
    // The count texts are localised when they are read, so a new locale must emit previewChanged
    // even if the tasks are the same.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &TasksPreviewState::rebuild);
    rebuild();
}

TasksNotifier *TasksPreviewState::notifier() const
{
    // Null once the scope has gone, which is why the readers below test it and fall back to empty
    // values.
    return m_scope ? &m_scope->read(tasksProvider) : nullptr;
}

void TasksPreviewState::setLimit(int limit)
{
    if (limit == m_limit)
        return;
    m_limit = limit;
    rebuild();
}

void TasksPreviewState::setAsCard(bool asCard)
{
    if (asCard == m_asCard)
        return;
    m_asCard = asCard;
    rebuild();
}

bool TasksPreviewState::loaded() const
{
    return notifier() && notifier()->state().hasValue();
}

bool TasksPreviewState::hasAny() const
{
    // A row on its way out still needs the preview around it, even when both lists are empty.
    if (!m_linger.isEmpty())
        return true;
    const TasksState lists = notifier() ? notifier()->lists() : TasksState();
    return !lists.open().isEmpty() || !lists.completed().isEmpty();
}

int TasksPreviewState::openCount() const
{
    return notifier() ? int(notifier()->lists().open().size()) : 0;
}

int TasksPreviewState::overdueCount() const
{
    if (!notifier())
        return 0;
    const QList<Task> open = notifier()->lists().open();
    return int(std::count_if(open.begin(), open.end(), [](const Task &task) { return task.isOverdue(); }));
}

int TasksPreviewState::moreCount() const
{
    // With 5 open tasks and 3 rows this is 2. Leaving rows count among the rows without having to
    // be open, so no open task and one leaving row would give -1; hence the lower bound.
    return std::max(0, openCount() - int(m_rows.size()));
}

QString TasksPreviewState::openText() const
{
    return QString::number(openCount()) + l10nText(QStringLiteral(" open"), QStringLiteral(" ခု ကျန်"));
}

QString TasksPreviewState::overdueText() const
{
    return QString::number(overdueCount()) + l10nText(QStringLiteral(" overdue"), QStringLiteral(" ခု ရက်လွန်"));
}

QString TasksPreviewState::moreText() const
{
    return QString::number(moreCount()) + l10nText(QStringLiteral(" more"), QStringLiteral(" ခု ထပ်ရှိ"));
}

void TasksPreviewState::rebuild()
{
    m_rows.clear();
    // One instant serves both the ranking and the row data, so a task cannot change its standing
    // between the two.
    const QDateTime now = QDateTime::currentDateTime();
    QList<Task> merged;
    // mostUrgent returns plain tasks, so which of them are leaving is remembered beside them by
    // id.
    QSet<QString> leaving;
    for (const OpenEntry &entry : m_linger.merge(notifier() ? notifier()->lists().open() : QList<Task>())) {
        merged.append(entry.task);
        if (entry.leaving)
            leaving.insert(entry.task.id);
    }
    // Leaving tasks are ranked with the others and use up places: with a limit of 3, one leaving
    // task among the first three leaves room for two more.
    for (const Task &task : mostUrgent(merged, m_limit, now)) {
        // The key depends on the id alone, so a task keeps it through every rebuild, whatever its
        // place.
        m_rows.append(QVariantMap{{QStringLiteral("key"), QStringLiteral("preview-taskrow-") + task.id},
                                  {QStringLiteral("id"), task.id},
                                  {QStringLiteral("leaving"), leaving.contains(task.id)},
                                  {QStringLiteral("hasNote"), task.noteId.has_value()},
                                  {QStringLiteral("task"), todoRowData(task, now)}});
    }
    emit previewChanged();
}

void TasksPreviewState::toggle(const QString &id)
{
    if (!notifier())
        return;
    // Only open tasks are searched, so a tap on a row whose task has already left the open list
    // does nothing.
    for (const Task &task : notifier()->lists().open()) {
        if (task.id == id) {
            QCoro::connect(toggleTask(task), this, [] {});
            return;
        }
    }
}

void TasksPreviewState::rowExited(const QString &id)
{
    // Rebuilds only if the row was still held; a late report about one already released changes
    // nothing.
    if (m_linger.release(id))
        rebuild();
}

void TasksPreviewState::open(const QString &id)
{
    if (!notifier())
        return;
    for (const Task &task : notifier()->tasks()) {
        // A task without a note has nowhere to go and emits nothing.
        if (task.id == id && task.noteId)
            emit push(QStringLiteral("/note/") + *task.noteId);
    }
}

QCoro::Task<> TasksPreviewState::toggleTask(Task task)
{
    QPointer<TasksPreviewState> self(this);
    QPointer<ProviderScope> scope = m_scope;
    // Looked up before the wait, so that the outcome can be told even if the preview goes in the
    // meantime.
    const QPointer<SnackBarMessenger> messenger = m_context ? SnackBarMessenger::find(m_context) : nullptr;
    scope->read(analyticsProvider).trackDetached(QStringLiteral("todo_item_completed"), {{QStringLiteral("source"), task.source}});
    // The place has to be taken before the toggle, while the task is still in the open list; -1
    // means it was not found there.
    const QList<Task> open = notifier()->lists().open();
    int index = -1;
    for (int i = 0; i < open.size(); ++i) {
        if (open.at(i).id == task.id)
            index = i;
    }
    // Held before the toggle starts, so that the rebuild set off by the notifier's change already
    // finds the row held and does not drop it.
    m_linger.hold(task, index);
    rebuild();
    try {
        QCoro::Task<> toggling = notifier()->toggle(task);
        co_await std::move(toggling);
    } catch (...) {
        // The tick failed, so the row must stop leaving. The message is given whether or not the
        // preview is still there.
        if (self && self->m_linger.release(task.id))
            self->rebuild();
        TodoFeedback::error(messenger, friendlyErrorMessage(std::current_exception()));
        co_return;
    }
    if (!scope)
        co_return;
    const QString id = task.id;
    // The callback can run long after this coroutine has ended, so it carries its own copy of the
    // id and checks that the preview still exists.
    TodoFeedback::offerUntick(scope, messenger, id, [self, id] {
        if (self && self->m_linger.release(id))
            self->rebuild();
    });
}

void TasksPreviewState::add()
{
    QCoro::connect(addTask(), this, [] {});
}

// Answers none once the task is added, or the problem text for the sheet when adding it failed.
QCoro::Task<std::optional<QString>> TasksPreviewState::saveAdd(TodoDraft draft)
{
    ManualTask details;
    if (draft.dueAt)
        details.dueAt = Timestamp::fromDateTime(*draft.dueAt);
    details.dueAllDay = draft.dueAllDay;
    details.owner = draft.owner;
    details.priority = draft.priority;
    try {
        QCoro::Task<> adding = notifier()->addManual(draft.text, details);
        co_await std::move(adding);
    } catch (...) {
        co_return TodoViewState::saveProblem(std::current_exception());
    }
    co_return std::nullopt;
}

QCoro::Task<> TasksPreviewState::addTask()
{
    QPointer<TasksPreviewState> self(this);
    QPointer<ProviderScope> scope = m_scope;
    // The handler is a child of the preview and goes with it at the latest. Its save callback
    // still checks self and falls back to previewGoneAnswer.
    auto *handler = new TodoSheetHandler(
        {}, [self](TodoDraft draft) { return self ? self->saveAdd(std::move(draft)) : previewGoneAnswer(); }, this);
    // The preview does not show the sheet itself: it passes the map on through sheetRequested, and
    // this coroutine waits for the result.
    QCoro::Task<QVariant> opening = TodoSheetHandler::openAndWait(
        handler, {}, [this](const QVariantMap &shown) { emit sheetRequested(shown); });
    const QVariant result = co_await std::move(opening);
    // The add is counted only when the sheet closes with a non-empty map. The local scope is used
    // because the preview may have gone while the sheet was open.
    if (scope && !result.toMap().isEmpty())
        scope->read(analyticsProvider).trackDetached(QStringLiteral("todo_item_added_manual"));
}

void TasksPreviewState::seeAll()
{
    // The request is placed before the move, so it is already there when the notes page opens.
    // Without a scope the move still happens.
    if (m_scope)
        m_scope->read(todoSegmentRequestProvider).request();
    emit goTo(QStringLiteral("/notes"));
}

} // namespace corvella
