/*
 * Keeps the to-do screen's state and runs its flows. Changes in the tasks notifier, the language,
 * the grouping or the held rows lead to rebuild, which refills the sections and the row model and
 * tells the view through listChanged. User actions come in by id, are resolved to a copy of the
 * task and start coroutines that save, delete or open sheets. Those coroutines can outlive the
 * view, so they keep QPointers to the view, the scope and the messenger and check the view before
 * using its members after a wait.
 */
#include "features/todos/view/todo_view_state.h"

#include "core/analytics/analytics.h"
#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/widgets/snack_bar_messenger.h"
#include "domain/notes/summary_edits/term_substitution.h"
#include "domain/tasks/link/task_write_back_service.h"
#include "domain/tasks/state/tasks_notifier.h"
#include "features/todos/sheet/todo_sheet_handler.h"
#include "features/todos/todo_feedback.h"
#include "features/todos/todo_section_rows.h"
#include "features/todos/view/todo_key_step.h"
#include "features/todos/write_back/write_back_request.h"
#include "providers/provider_scope.h"

namespace corvella {

namespace {

// Used by the sheet handlers in place of a save once the view has been destroyed; it completes at
// once with no problem text.
QCoro::Task<std::optional<QString>> viewGoneAnswer()
{
    co_return std::nullopt;
}

ManualTask manualOf(const TodoDraft &draft)
{
    ManualTask details;
    if (draft.dueAt)
        details.dueAt = Timestamp::fromDateTime(*draft.dueAt);
    details.dueAllDay = draft.dueAllDay;
    details.owner = draft.owner;
    details.priority = draft.priority;
    return details;
}

// The sheet's start values of a draft, absent values included.
void putDraft(QVariantMap &properties, const TodoDraft &draft)
{
    properties.insert(QStringLiteral("initialText"), draft.text);
    // Unlike the owner and the priority, which go in as empty text, an absent due time leaves its
    // key out of the map.
    if (draft.dueAt)
        properties.insert(QStringLiteral("initialDueAt"), *draft.dueAt);
    properties.insert(QStringLiteral("initialDueAllDay"), draft.dueAllDay);
    properties.insert(QStringLiteral("initialOwner"), draft.owner.value_or(QString()));
    properties.insert(QStringLiteral("initialPriority"), draft.priority.value_or(QString()));
}

QString untitledOr(const std::optional<QString> &title)
{
    // A title of nothing but spaces counts as missing.
    const QString trimmed = title.value_or(QString()).trimmed();
    return trimmed.isEmpty() ? l10nText(QStringLiteral("Untitled note"), QStringLiteral("ခေါင်းစဉ်မဲ့ မှတ်စု")) : trimmed;
}

} // namespace

TodoViewState::TodoViewState(QObject *parent)
    : QObject(parent)
{
}

TodoViewState::~TodoViewState() = default;

void TodoViewState::componentComplete()
{
    // QML calls this after the initial properties are set, so the source is known when attach
    // reports the opening.
    attach(ProviderScope::of(this));
}

void TodoViewState::attach(ProviderScope *scope)
{
    m_scope = scope;
    if (TasksNotifier *tasks = notifier())
        connect(tasks, &TasksNotifier::changed, this, &TodoViewState::rebuild);
    // The section titles and the chip labels are both translated, so a language change needs the
    // rows rebuilt and the chips read again.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, [this] {
        rebuild();
        emit groupingChanged();
    });
    // Keeps the opening to one event per view, even if attach runs again.
    if (!m_tracked) {
        m_tracked = true;
        track(QStringLiteral("todo_opened"), {{QStringLiteral("source"), m_source}});
    }
    rebuild();
}

TasksNotifier *TodoViewState::notifier() const
{
    // Null until a scope is attached.
    return m_scope ? &m_scope->read(tasksProvider) : nullptr;
}

QPointer<SnackBarMessenger> TodoViewState::messenger() const
{
    // A weak pointer, because messages are often shown after a wait, when the screen may have
    // closed.
    return m_context ? SnackBarMessenger::find(m_context) : nullptr;
}

void TodoViewState::track(const QString &event, const QVariantMap &properties) const
{
    if (m_scope)
        m_scope->read(analyticsProvider).trackDetached(event, properties);
}

void TodoViewState::setWide(bool wide)
{
    if (wide == m_wide)
        return;
    m_wide = wide;
    // The table header also depends on the width but notifies through listChanged, so both signals
    // are needed.
    emit layoutChanged();
    emit listChanged();
}

QString TodoViewState::status() const
{
    const TasksNotifier *tasks = notifier();
    const TasksNotifier::State state = tasks ? tasks->state() : TasksNotifier::State();
    // Only an error without a value replaces the list: if a refresh fails after the to-dos were
    // loaded, they stay on screen.
    if (!state.hasValue() && state.hasError())
        return QStringLiteral("error");
    if (!state.hasValue() && (state.isLoading() || !tasks))
        return QStringLiteral("loading");
    // Counts the merged rows from rebuild, so a just-ticked row that is still held keeps the list
    // from turning empty.
    if (m_openRows == 0 && m_sections.completed.isEmpty())
        return QStringLiteral("empty");
    return QStringLiteral("list");
}

QString TodoViewState::errorText() const
{
    const TasksNotifier *tasks = notifier();
    // Depends on the error alone, so it can hold text while status is "list".
    return tasks && tasks->state().error ? friendlyErrorMessage(tasks->state().error) : QString();
}

void TodoViewState::rebuild()
{
    const TasksState lists = notifier() ? notifier()->lists() : TasksState();
    // Taken once, so that the sections and the rows are judged against the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    // Held rows are merged in before the sections are built, which keeps them among the open
    // to-dos although the notifier may already count them as done.
    const QList<OpenEntry> open = m_linger.merge(lists.open());
    m_openRows = int(open.size());
    m_sections = todo_sections::build(open, lists.completed(), m_grouping, m_completedExpanded, now,
                                      l10nForCurrentLocale());
    m_rows.setRows(todoSectionRows(m_sections, m_completedExpanded, now));
    emit listChanged();
}

QVariantList TodoViewState::groupingChips() const
{
    const AppLocalizations &l10n = l10nForCurrentLocale();
    const QStringList labels{l10n.tasksGroupingByDate(), l10n.tasksGroupingByDue(), l10n.tasksGroupingByPriority(),
                             l10n.tasksGroupingByAssignee(), l10n.tasksGroupingByNote()};
    static const QStringList kIcons{QStringLiteral("calendar-event"), QStringLiteral("event"), QStringLiteral("flag"),
                                    QStringLiteral("person"), QStringLiteral("document")};
    QVariantList chips;
    for (int mode = 0; mode < labels.size(); ++mode)
        chips.append(QVariantMap{{QStringLiteral("mode"), mode},
                                 {QStringLiteral("label"), labels.at(mode)},
                                 {QStringLiteral("icon"), kIcons.at(mode)},
                                 {QStringLiteral("selected"), mode == int(m_grouping)}});
    return chips;
}

void TodoViewState::setGrouping(int mode)
{
    // The number comes from QML, so it is checked before the cast; the check relies on date being
    // the first grouping and note the last. Choosing the current grouping again does nothing.
    if (mode < int(TodoGrouping::date) || mode > int(TodoGrouping::note) || mode == int(m_grouping))
        return;
    m_grouping = TodoGrouping(mode);
    emit groupingChanged();
    rebuild();
}

void TodoViewState::toggleCompleted()
{
    // The flag goes into both the sections and the rows, so they are rebuilt; rebuild also sends
    // the listChanged that completedExpanded notifies through.
    m_completedExpanded = !m_completedExpanded;
    rebuild();
}

void TodoViewState::setSelected(const QString &id)
{
    if (id == m_selectedId)
        return;
    m_selectedId = id;
    emit selectionChanged();
}

void TodoViewState::select(const QString &id)
{
    setSelected(id);
}

bool TodoViewState::handleKey(int key, bool autoRepeat)
{
    if (!m_wide)
        return false;
    QSet<QString> done;
    for (const Task &task : m_sections.completed)
        done.insert(task.id);
    // The whole step is computed before anything is applied, because toggle can rebuild the list
    // and change rowOrder. With open rows a and b and a selected, Space first selects b and then
    // toggles a.
    const TodoKeyStep step = TodoKeyStep::of(m_sections.rowOrder, done, m_selectedId, key, autoRepeat);
    // An empty text inside the optional is a real value and clears the selection; an empty
    // optional leaves it alone.
    if (step.select)
        setSelected(*step.select);
    if (!step.toggleId.isEmpty())
        toggle(step.toggleId);
    if (!step.actionsId.isEmpty())
        openActions(step.actionsId);
    return step.consumed;
}

// Returns a copy, which the coroutines can keep while the lists change. An id that has left the
// lists gives nothing, and the actions then do nothing.
std::optional<Task> TodoViewState::taskById(const QString &id) const
{
    if (!notifier())
        return std::nullopt;
    for (const Task &task : notifier()->tasks()) {
        if (task.id == id)
            return task;
    }
    return std::nullopt;
}

void TodoViewState::toggle(const QString &id)
{
    // Started without waiting; the empty callback is enough because toggleTask shows its own
    // failure message.
    if (const std::optional<Task> task = taskById(id))
        QCoro::connect(toggleTask(*task), this, [] {});
}

void TodoViewState::remove(const QString &id)
{
    if (const std::optional<Task> task = taskById(id))
        QCoro::connect(deleteTask(*task), this, [] {});
}

void TodoViewState::rowExited(const QString &id)
{
    // Rebuilds only if the row was being held, so other rows leaving the screen cost nothing.
    if (m_linger.release(id))
        rebuild();
}

void TodoViewState::refresh()
{
    // One refresh at a time; retry comes through here too.
    if (!notifier() || m_refreshing)
        return;
    m_refreshing = true;
    emit refreshingChanged();
    QPointer<TodoViewState> self(this);
    QCoro::connect(notifier()->refresh(), this, [self] {
        if (!self)
            return;
        self->m_refreshing = false;
        emit self->refreshingChanged();
    });
}

// Ticking holds the row in place before the notifier is asked to change it; a failure lets the row
// go again. The task is taken by value so that it lives as long as the coroutine.
QCoro::Task<> TodoViewState::toggleTask(Task task)
{
    QPointer<TodoViewState> self(this);
    QPointer<ProviderScope> scope = m_scope;
    // Taken before the wait, since the view may be gone when there is something to report.
    const QPointer<SnackBarMessenger> messenger = this->messenger();
    const bool wasOpen = !task.isDone();
    track(wasOpen ? QStringLiteral("todo_item_completed") : QStringLiteral("todo_item_reopened"),
          {{QStringLiteral("source"), task.source}});
    if (wasOpen) {
        // The place has to be read while the to-do is still among the open ones: for open rows a,
        // b, c, ticking b holds it at 1. An id that is not found keeps -1.
        const QList<Task> open = notifier()->lists().open();
        int index = -1;
        for (int i = 0; i < open.size(); ++i) {
            if (open.at(i).id == task.id)
                index = i;
        }
        // Must come before the toggle: the notifier's change triggers rebuild, and without the
        // hold the row would leave its place at once.
        m_linger.hold(task, index);
        rebuild();
    }
    try {
        QCoro::Task<> toggling = notifier()->toggle(task);
        co_await std::move(toggling);
    } catch (...) {
        // The tick did not go through, so the hold is dropped and the row is shown as the notifier
        // has it.
        if (self && self->m_linger.release(task.id))
            self->rebuild();
        TodoFeedback::error(messenger, friendlyErrorMessage(std::current_exception()));
        co_return;
    }
    // Reopening a to-do gets no offer to untick, and without a scope there is nothing to make the
    // offer with.
    if (!wasOpen || !scope)
        co_return;
    const QString id = task.id;
    TodoFeedback::offerUntick(scope, messenger, id, [self, id] {
        if (self && self->m_linger.release(id))
            self->rebuild();
    });
}

QCoro::Task<> TodoViewState::deleteTask(Task task)
{
    QPointer<TodoViewState> self(this);
    // The undo button needs the notifier and not the view, so it still works after the view has
    // closed.
    QPointer<TasksNotifier> tasks = notifier();
    const QPointer<SnackBarMessenger> messenger = this->messenger();
    // A QCoro task starts running when it is called, so the deletion is under way while the undo
    // message is shown; the await further down is there to catch its failure.
    QCoro::Task<bool> deleting = tasks->deleteWithUndo(task);
    // A just-ticked row that is deleted would otherwise stay in the list through its hold.
    if (m_linger.release(task.id))
        rebuild();
    const QString id = task.id;
    TodoFeedback::undo(
        messenger, l10nText(QStringLiteral("To-do deleted"), QStringLiteral("ဆောင်ရွက်ရန်ကို ဖျက်လိုက်ပါပြီ")),
        [tasks, id] {
            if (tasks)
                tasks->undoDelete(id);
        },
        l10nText(QStringLiteral("Undo"), QStringLiteral("ပြန်ယူမယ်")));
    try {
        co_await std::move(deleting);
    } catch (...) {
        TodoFeedback::error(messenger, friendlyErrorMessage(std::current_exception()));
    }
}

QVariantMap TodoViewState::actionInfo(const Task &task) const
{
    // noteTitle is filled in even without a note; hasNote says whether there is one.
    return {{QStringLiteral("text"), task.text},
            {QStringLiteral("hasNote"), task.noteId.has_value()},
            {QStringLiteral("noteTitle"), untitledOr(task.noteTitle)}};
}

void TodoViewState::openActions(const QString &id)
{
    if (const std::optional<Task> task = taskById(id)) {
        // In the plain list opening the actions leaves the selection alone, while openMenu selects
        // the row in either form.
        if (m_wide)
            setSelected(id);
        emit actionsRequested(id, actionInfo(*task));
    }
}

void TodoViewState::openMenu(const QString &id, const QPointF &at)
{
    if (const std::optional<Task> task = taskById(id)) {
        setSelected(id);
        emit menuRequested(id, actionInfo(*task), at);
    }
}

void TodoViewState::runAction(const QString &id, const QString &action)
{
    // Looked up again, since the to-do may have gone while the actions were on screen.
    const std::optional<Task> task = taskById(id);
    if (!task || action.isEmpty())
        return;
    // "open" for a to-do without a note matches no branch and does nothing.
    if (action == u"open" && task->noteId)
        emit navigate(QStringLiteral("/note/") + *task->noteId);
    else if (action == u"edit")
        QCoro::connect(editTask(*task, std::nullopt), this, [] {});
    else if (action == u"delete")
        QCoro::connect(deleteTask(*task), this, [] {});
}

void TodoViewState::edit(const QString &id)
{
    runAction(id, QStringLiteral("edit"));
}

QString TodoViewState::saveProblem(const std::exception_ptr &error)
{
    if (isTransientError(error))
        return l10nText(QStringLiteral("No connection. Your text is kept here — try again when you're back online."),
                        QStringLiteral("အင်တာနက် မရှိပါ။ သင့်စာသားကို ဒီမှာ သိမ်းထားပါတယ် — အင်တာနက် ပြန်ရတဲ့အခါ ထပ်ကြိုးစားပါ။"));
    return friendlyErrorMessage(error);
}

QCoro::Task<QVariant> TodoViewState::openSheet(QVariantMap properties, TodoSheetHandler *handler)
{
    return TodoSheetHandler::openAndWait(handler, std::move(properties),
                                         [this](const QVariantMap &shown) { emit sheetRequested(shown); });
}

// Nothing as the answer means saved; a text is the problem to show in the sheet.
QCoro::Task<std::optional<QString>> TodoViewState::saveEdit(Task task, TodoDraft draft)
{
    TaskChanges changes;
    if (draft.dueAt)
        changes.dueAt = Timestamp::fromDateTime(*draft.dueAt);
    changes.dueAllDay = draft.dueAllDay;
    changes.owner = draft.owner;
    changes.priority = draft.priority;
    // Cleared by comparison with the to-do: the sheet's own clearDue only knows what it opened with.
    changes.clearDue = task.dueAt && !draft.dueAt;
    // Set only when a value is really taken away: an owner before and none in the draft gives
    // true, no owner on either side gives false.
    changes.clearOwner = task.owner && !draft.owner;
    changes.clearPriority = task.priority && !draft.priority;
    try {
        QCoro::Task<> updating = notifier()->updateTask(task, draft.text, changes);
        co_await std::move(updating);
    } catch (...) {
        // saveProblem is static, so a failure that arrives after the view has gone does not touch
        // its members.
        co_return saveProblem(std::current_exception());
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> TodoViewState::saveAdd(TodoDraft draft)
{
    // Answers like saveEdit: nothing when the to-do was added, otherwise the text for the sheet.
    try {
        QCoro::Task<> adding = notifier()->addManual(draft.text, manualOf(draft));
        co_await std::move(adding);
    } catch (...) {
        co_return saveProblem(std::current_exception());
    }
    co_return std::nullopt;
}

// Opens the sheet with the to-do's values, or with a draft to resume, and waits for it to close.
// The handler saves through saveEdit while the sheet is open; what follows the wait handles a
// close without saving, or offers to update the source note.
QCoro::Task<> TodoViewState::editTask(Task task, std::optional<TodoDraft> resume)
{
    QPointer<TodoViewState> self(this);
    const QPointer<SnackBarMessenger> messenger = this->messenger();
    QVariantMap properties;
    if (resume) {
        TodoDraft start = *resume;
        // A resumed draft without text starts from the to-do's own text instead of an empty field.
        if (start.text.isEmpty())
            start.text = task.text;
        putDraft(properties, start);
    } else {
        TodoDraft start;
        start.text = task.text;
        // The sheet works in local time; saveEdit turns the chosen time back into a Timestamp.
        start.dueAt = task.dueAt ? std::optional<QDateTime>(task.dueAt->toDateTime().toLocalTime()) : std::nullopt;
        start.dueAllDay = task.isAllDay();
        start.owner = task.owner;
        start.priority = task.priority;
        putDraft(properties, start);
    }
    if (task.noteId) {
        properties.insert(QStringLiteral("sourceNoteId"), *task.noteId);
        properties.insert(QStringLiteral("sourceNoteTitle"), untitledOr(task.noteTitle));
    }
    properties.insert(QStringLiteral("title"), l10nText(QStringLiteral("Edit to-do"), QStringLiteral("ဆောင်ရွက်ရန် ပြင်မယ်")));
    properties.insert(QStringLiteral("cta"), l10nText(QStringLiteral("Save"), QStringLiteral("သိမ်းမယ်")));
    // Shared between this coroutine and the handler's callback, so whichever lasts longer keeps it
    // alive. It stays empty until the sheet reports a draft.
    auto latest = std::make_shared<std::optional<TodoDraft>>();
    auto *handler = new TodoSheetHandler(
        [latest](const TodoDraft &draft) { *latest = draft; },
        [self, task](TodoDraft draft) { return self ? self->saveEdit(task, std::move(draft)) : viewGoneAnswer(); }, this);
    QCoro::Task<QVariant> opening = openSheet(properties, handler);
    const QVariant result = co_await std::move(opening);
    if (!self)
        co_return;
    const QVariantMap closedWith = result.toMap();
    // An empty map means the sheet closed without a save. The notice appears only if a reported
    // draft has text and differs from the to-do, so opening and closing the sheet stays silent.
    if (closedWith.isEmpty()) {
        if (*latest && !(*latest)->text.isEmpty() && todoDraftDiffers(task, **latest)) {
            const TodoDraft kept = **latest;
            TodoFeedback::notice(messenger, l10nText(QStringLiteral("Changes not saved"), QStringLiteral("ပြင်ထားတာတွေ မသိမ်းရသေးပါ")),
                                 l10nText(QStringLiteral("Keep editing"), QStringLiteral("ဆက်ပြင်မယ်")), [self, task, kept] {
                                     // Starts the flow again with the same to-do and the kept
                                     // draft, so the draft is still compared with the values
                                     // before the edit.
                                     if (self)
                                         QCoro::connect(self->editTask(task, kept), self.data(), [] {});
                                 });
        }
        co_return;
    }
    // task still holds the text from before the edit, which offerWriteBack needs for its
    // comparison.
    QCoro::Task<> offering = offerWriteBack(task, TodoDraft::fromMap(closedWith).text);
    co_await std::move(offering);
}

QCoro::Task<> TodoViewState::offerWriteBack(Task before, QString newText)
{
    QPointer<TodoViewState> self(this);
    QPointer<ProviderScope> scope = m_scope;
    const QPointer<SnackBarMessenger> messenger = this->messenger();
    const QString trimmed = newText.trimmed();
    // Spaces at the ends do not count as an edit: "Buy milk " against "Buy milk" ends here.
    if (!scope || trimmed.isEmpty() || trimmed == before.text.trimmed())
        co_return;
    TaskWriteBackService &service = scope->read(taskWriteBackServiceProvider);
    // Without a source note there is nothing to update, so the setting is not even asked for.
    if (!service.sourceNoteFor(before))
        co_return;
    QCoro::Task<bool> asking = service.alwaysWriteBack();
    const bool always = co_await std::move(asking);
    // The scope may have gone during the wait, so it is checked and the service read from it again
    // instead of reusing the earlier reference. This path does not need the view, so the note is
    // updated even if the view has closed.
    if (always && scope) {
        QCoro::Task<bool> writing = scope->read(taskWriteBackServiceProvider).writeBack(before, trimmed);
        if (co_await std::move(writing))
            TodoFeedback::success(messenger, l10nText(QStringLiteral("Note updated too"), QStringLiteral("မှတ်စုကိုပါ ပြင်ပြီးပါပြီ")));
        else
            TodoFeedback::error(messenger, l10nText(QStringLiteral("Couldn't update the note. Your to-do is saved."),
                                                    QStringLiteral("မှတ်စုကို ပြင်လို့ မရပါ။ သင့်ဆောင်ရွက်ရန်ကိုတော့ သိမ်းပြီးပါပြီ။")));
        co_return;
    }
    // Asking needs the view, which has to open the sheet.
    if (!self)
        co_return;
    auto *request = new WriteBackRequest(before, trimmed, detectTermSubstitution(before.text, trimmed), messenger, this);
    // The request has to last as long as its sheet, so it is deleted on finished; as its parent,
    // the view deletes it if it goes first.
    connect(request, &WriteBackRequest::finished, request, &QObject::deleteLater);
    emit writeBackRequested(request);
}

void TodoViewState::addManual()
{
    QCoro::connect(addManualTask(), this, [] {});
}

// The draft is kept in m_keptAdd on every report from the sheet, so a sheet closed without saving
// opens with the same values next time, for as long as the view lives.
QCoro::Task<> TodoViewState::addManualTask()
{
    QPointer<TodoViewState> self(this);
    QVariantMap properties;
    if (m_keptAdd)
        putDraft(properties, *m_keptAdd);
    auto *handler = new TodoSheetHandler(
        [self](const TodoDraft &draft) {
            if (self)
                self->m_keptAdd = draft;
        },
        [self](TodoDraft draft) { return self ? self->saveAdd(std::move(draft)) : viewGoneAnswer(); }, this);
    QCoro::Task<QVariant> opening = openSheet(properties, handler);
    const QVariant result = co_await std::move(opening);
    if (!self)
        co_return;
    // A result with content means the to-do was added, so the kept draft is dropped and the next
    // sheet starts empty.
    if (!result.toMap().isEmpty()) {
        self->m_keptAdd.reset();
        self->track(QStringLiteral("todo_item_added_manual"), {});
        co_return;
    }
    // A draft with nothing in it is not worth keeping.
    if (self->m_keptAdd && self->m_keptAdd->isBlank())
        self->m_keptAdd.reset();
}

} // namespace corvella
