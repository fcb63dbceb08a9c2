/*
 * Turns a note's action items into rows for QML and carries out what the user does with them. The
 * base's changed signal runs rebuild, which joins the items with the note's to-dos; the actions on
 * a row find its item again by key and do their work in coroutines. A question to the user is a
 * pair of signals: the coroutine emits a request and waits, and the answer method stores the reply
 * in a member before emitting the signal that resumes it. A saved correction goes on to
 * announceTask, which runs the follow-up sheets one after another.
 */
#include "features/notes/extraction/qml/action_items_controller.h"

#include "coro/next_emission.h"
#include "core/errors/error_helpers.h"
#include "core/widgets/snack_bar_messenger.h"
#include "features/notes/extraction/extraction_layout.h"
#include "features/notes/extraction/todo_sheet_seam.h"
#include "domain/tasks/state/note_promotions.h"
#include "domain/tasks/state/tasks_notifier.h"
#include "logging/log.h"

#include <QSet>
#include <qcoro/qcorotimer.h>

namespace corvella {

namespace {

const QString kActionItemsControllerTag = QStringLiteral("ActionItems");

// The ids now present in the summary, handed to the promotions lookup beside each item's own id
// and text. Items without an id add nothing.
QSet<QString> currentItemIds(const QList<OverviewActionItem> &items)
{
    QSet<QString> ids;
    for (const OverviewActionItem &item : items) {
        if (item.id)
            ids.insert(*item.id);
    }
    return ids;
}

// Reads a field of the sheet's answer, trimmed. A missing key and a blank text both give nullopt:
// " Ann " becomes "Ann", while "  " counts as no value.
std::optional<QString> textOf(const QVariantMap &map, const QString &key)
{
    const QString text = map.value(key).toString().trimmed();
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

ActionItemsController::ActionItemsController(QObject *parent)
    : ExtractionControllerBase(parent)
{
    // The base constructor has already connected rebuild to changed, and Qt calls slots in the
    // order they were connected. The rows are therefore new by the time contentChanged makes QML
    // read them again.
    connect(this, &ExtractionControllerBase::changed, this, &ActionItemsController::contentChanged);
}

ActionItemsController::~ActionItemsController()
{
    // Cut here, while the members still exist, so that a late change of the to-dos cannot reach a
    // half-destroyed controller.
    QObject::disconnect(m_promotions.connection);
}

QString ActionItemsController::title() const
{
    return extraction_layout::title(l10n(), extractionSections::actionItems);
}

QString ActionItemsController::todoSheetComponent() const
{
    return scope() ? scope()->read(todoSheetSeamProvider).component() : QString();
}

bool ActionItemsController::promotionsLoaded() const
{
    // The notifier may be null, and a state without a value counts as not loaded. Other methods
    // dereference the state's value only after this has returned true.
    NotePromotionsNotifier *promotions = m_promotions.get();
    return promotions && promotions->state().hasValue();
}

// Follows the note's to-dos, then clears what is derived from them before any early return. A note
// without extractions thus ends with no rows, nothing left to add and forced off.
void ActionItemsController::rebuild()
{
    follow(m_promotions, notePromotionsProvider, QStringLiteral("to-dos"));
    m_rows.clear();
    m_notYetTodo.clear();
    m_forced = false;
    if (!shownNote() || !shownNote()->extractions())
        return;
    const QList<OverviewActionItem> &items = shownNote()->extractions()->actionItems();
    const QSet<QString> ids = currentItemIds(items);
    const bool loaded = promotionsLoaded();
    // While the to-dos load, an empty set stands in for them, so the items are listed without
    // waiting.
    const NotePromotions promotions = loaded ? *m_promotions.get()->state().value : NotePromotions();
    const QString open = openKey();
    QStringList keys;
    for (const OverviewActionItem &item : items) {
        const QString key = extraction_layout::actionItemKey(item);
        keys << key;
        const std::optional<Task> todo = promotions.lookup(item.id, item.text, ids);
        // Before the to-dos have loaded, a missing match proves nothing. Counting such items would
        // let "Add all" make to-dos that exist already.
        if (loaded && !todo)
            m_notYetTodo.append(item);
        // A row is marked as editing only when its item has an id, because a correction is saved
        // by id.
        m_rows.append(QVariantMap{{"key", key}, {"id", item.id.value_or(QString())}, {"hasId", item.id.has_value()},
                                  {"text", item.text}, {"owner", item.owner.value_or(QString())},
                                  {"isTodo", todo.has_value()}, {"done", todo && todo->isDone()},
                                  {"editing", item.id && key == open}});
    }
    m_forced = extraction_layout::forcedOpen(keys, open);
}

// Searches the summary as it is now instead of trusting the row, so a key from an outdated row
// gives nullopt. If two items share a key, the first one is taken.
std::optional<OverviewActionItem> ActionItemsController::itemOf(const QString &key) const
{
    if (!shownNote() || !shownNote()->extractions())
        return std::nullopt;
    for (const OverviewActionItem &item : shownNote()->extractions()->actionItems()) {
        if (extraction_layout::actionItemKey(item) == key)
            return item;
    }
    return std::nullopt;
}

// An unknown key, to-dos still loading and an item without a to-do all give nullopt, and callers
// treat the three alike.
std::optional<Task> ActionItemsController::todoOf(const QString &key) const
{
    const std::optional<OverviewActionItem> item = itemOf(key);
    if (!item || !promotionsLoaded())
        return std::nullopt;
    return m_promotions.get()->state().value->lookup(item->id, item->text,
                                               currentItemIds(shownNote()->extractions()->actionItems()));
}

void ActionItemsController::promote(const QString &key)
{
    if (const std::optional<OverviewActionItem> item = itemOf(key))
        promoteTask({*item}, false);
}

void ActionItemsController::promoteAll()
{
    // The list is passed by value, so a rebuild that clears m_notYetTodo during the wait does not
    // change what is being added.
    promoteTask(m_notYetTodo, true);
}

QCoro::Task<> ActionItemsController::promoteTask(QList<OverviewActionItem> items, bool all)
{
    QPointer<ActionItemsController> self(this);
    QPointer<ProviderScope> scope = this->scope();
    // Nothing is added while the summary is being regenerated. An empty list ends here too,
    // without an event or a toast.
    if (items.isEmpty() || !scope || !shownNote() || regenerating())
        co_return;
    QPointer<SnackBarMessenger> messenger = this->messenger();
    // Tracked before the write, so the event counts attempts, including those that fail.
    track(QStringLiteral("todo_item_promoted"), {{"count", items.size()}, {"all", all}});
    QList<PromotionRecord> records;
    for (const OverviewActionItem &item : items)
        records.append(PromotionRecord{item.id, item.owner, item.text});
    // The folder comes from the notes list's copy of the note when there is one, since the shown
    // copy may lag behind it.
    const Note note = latestNote();
    try {
        QCoro::Task<> promoting = scope->read(tasksProvider).promoteFromNote(note.folderId(), records, note.id());
        co_await std::move(promoting);
    } catch (...) {
        if (self)
            toast(messenger, false, friendlyErrorMessage(std::current_exception()));
        co_return;
    }
    if (self)
        toast(messenger, true, extraction_layout::addedToTodo(l10n(), int(items.size())));
}

void ActionItemsController::toggle(const QString &key)
{
    const std::optional<Task> todo = todoOf(key);
    // The row may already show the new tick, so a refusal has to be signalled as a failure for it
    // to go back.
    if (!todo || regenerating()) {
        emit toggleFailed(key);
        return;
    }
    toggleTask(key, *todo);
}

QCoro::Task<> ActionItemsController::toggleTask(QString key, Task todo)
{
    QPointer<ActionItemsController> self(this);
    QPointer<ProviderScope> scope = this->scope();
    QPointer<SnackBarMessenger> messenger = this->messenger();
    // Named after the state before the toggle: a to-do that is done now is about to be reopened.
    track(todo.isDone() ? QStringLiteral("todo_item_reopened") : QStringLiteral("todo_item_completed"),
          {{"source", todo.source}});
    try {
        QCoro::Task<> toggling = scope->read(tasksProvider).toggle(todo);
        co_await std::move(toggling);
    } catch (...) {
        // A tick that went through needs no message; only a failure is told, and only while the
        // controller still exists.
        if (!self)
            co_return;
        emit toggleFailed(key);
        toast(messenger, false, friendlyErrorMessage(std::current_exception()));
    }
}

void ActionItemsController::openTodo(const QString &key)
{
    if (const std::optional<Task> todo = todoOf(key))
        openTodoTask(*todo);
}

void ActionItemsController::answerTodoSheet(const QVariant &result)
{
    // Stored before the signal, because the signal resumes openTodoTask, which reads this member.
    m_todoSheetResult = result;
    emit todoSheetAnswered();
}

QCoro::Task<> ActionItemsController::openTodoTask(Task todo)
{
    QPointer<ActionItemsController> self(this);
    // With no sheet component nobody could answer the request, and the coroutine would be left
    // waiting.
    if (todoSheetComponent().isEmpty())
        co_return;
    QPointer<SnackBarMessenger> messenger = this->messenger();
    const Note note = latestNote();
    QVariantMap initial{{"initialText", todo.text}, {"initialDueAllDay", todo.isAllDay()},
                        {"initialOwner", todo.owner.value_or(QString())},
                        {"initialPriority", todo.priority.value_or(QString())}, {"sourceNoteTitle", note.title()},
                        {"sourceNoteId", note.id()}, {"title", l10n().text(QStringLiteral("Edit to-do"), QStringLiteral("ဆောင်ရွက်ရန် ပြင်မယ်"))},
                        {"cta", l10n().text(QStringLiteral("Save"), QStringLiteral("သိမ်းမယ်"))}};
    if (todo.dueAt)
        initial.insert(QStringLiteral("initialDueAt"), todo.dueAt->toDateTime());
    // Clears the answer to an earlier sheet. The wait is then created before the request is
    // emitted, so an answer given during the emit is not missed.
    m_todoSheetResult = {};
    auto answered = nextEmission(this, &ActionItemsController::todoSheetAnswered);
    emit todoSheetRequested(initial);
    const bool emitted = co_await answered;
    // A dismissed sheet answers with no value, which cannot be converted to a map. An empty map
    // below likewise means that nothing is to be changed.
    if (!emitted || !self || !self->m_todoSheetResult.canConvert<QVariantMap>())
        co_return;
    const QVariantMap result = self->m_todoSheetResult.toMap();
    if (result.isEmpty())
        co_return;
    TaskChanges changes;
    changes.clearDue = result.value(QStringLiteral("clearDue")).toBool();
    // A missing or invalid date leaves dueAt unset; taking the date away is asked for separately
    // by clearDue.
    const QDateTime dueAt = result.value(QStringLiteral("dueAt")).toDateTime();
    if (dueAt.isValid())
        changes.dueAt = Timestamp::fromDateTime(dueAt);
    changes.dueAllDay = result.value(QStringLiteral("dueAllDay")).toBool();
    changes.owner = textOf(result, QStringLiteral("owner"));
    // Clearing is asked for only when there was something to clear. With owner "Ann" and a blank
    // answer, changes.owner is nullopt and clearOwner true; with no owner before, clearOwner stays
    // false. A key missing from the answer counts as blank. Priority follows the same rule.
    changes.clearOwner = todo.owner && !changes.owner;
    changes.priority = textOf(result, QStringLiteral("priority"));
    changes.clearPriority = todo.priority && !changes.priority;
    try {
        QCoro::Task<> updating = scope()->read(tasksProvider)
                                     .updateTask(todo, result.value(QStringLiteral("text")).toString(), changes);
        co_await std::move(updating);
    } catch (...) {
        if (self)
            toast(messenger, false, friendlyErrorMessage(std::current_exception()));
    }
}

void ActionItemsController::editItem(const QString &id, const QString &oldText, const QString &newText)
{
    editTask(id, oldText, newText);
}

QCoro::Task<> ActionItemsController::editTask(QString id, QString oldText, QString newText)
{
    QPointer<ActionItemsController> self(this);
    // The key is the section's name, '#' and the id, so id "a1" ends in "#a1". saveFinished
    // carries it to tell QML which editor is meant.
    const QString key = extractionSections::actionItems + QLatin1Char('#') + id;
    // The shown note is checked first because latestNote dereferences it. The failure signal keeps
    // the editor from waiting for a save that never starts.
    if (!shownNote() || !latestNote().extractions()) {
        emit saveFinished(key, false);
        co_return;
    }
    QPointer<SnackBarMessenger> messenger = this->messenger();
    QCoro::Task<std::optional<SummaryEditOutcome>> saving =
        saveLine(key, messenger, [id, oldText, newText](SummaryEditService &edits, Note note) {
            return edits.editObjectItem(note.extractions().value_or(OverviewExtraction()), id, note, oldText,
                                        extractionSections::actionItems, newText);
        });
    const std::optional<SummaryEditOutcome> outcome = co_await std::move(saving);
    // saveLine has already reported the failure, or the controller has gone, so nothing is left to
    // announce.
    if (!outcome)
        co_return;
    // Waiting zero milliseconds gives the event loop a turn after saveFinished, before a follow-up
    // sheet is asked for. The controller may be destroyed in that turn, hence the check.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    if (!self)
        co_return;
    QCoro::Task<> announcing = announceTask(*outcome, newText.trimmed(), messenger);
    co_await std::move(announcing);
}

// Follows up a saved correction in a fixed order: capture the corrected term, settle a to-do that
// differs, offer the fix for the whole note, and show the closing message last. Each wait can
// outlive the controller, so self is checked after each one.
QCoro::Task<> ActionItemsController::announceTask(SummaryEditOutcome outcome, QString newText,
                                                  QPointer<SnackBarMessenger> messenger)
{
    QPointer<ActionItemsController> self(this);
    // Read before the waits below, so the term capture and the to-do sheet name the same note even
    // if another is shown meanwhile.
    const QString noteId = shownNote()->id();
    std::optional<QString> captureId;
    if (outcome.substitution) {
        QCoro::Task<std::optional<QString>> capturing = captureTerm(*outcome.substitution, noteId);
        captureId = co_await std::move(capturing);
        if (!self)
            co_return;
    }
    if (outcome.divergedTask) {
        const NoteTodo todo = *outcome.divergedTask;
        const QString reason = outcome.divergenceReason.value_or(QStringLiteral("edited"));
        const QVariantMap todoMap{{"id", todo.id}, {"text", todo.text}, {"done", todo.completed}, {"noteId", noteId}};
        // Returns once sheetClosed has been called. Holding back here keeps this sheet and the
        // propagation sheet from being open together.
        QCoro::Task<bool> waiting = waitForSheet([self, reason, newText, todoMap] {
            if (self)
                emit self->divergenceRequested(reason, newText, todoMap);
        });
        co_await std::move(waiting);
        if (!self)
            co_return;
    }
    if (outcome.substitution) {
        QCoro::Task<> offering = offerPropagation(latestNote(), *outcome.substitution);
        co_await std::move(offering);
        if (!self)
            co_return;
    }
    const QString fixedBoth = l10n().text(QStringLiteral("Fixed here and on your To-do"),
                                          QStringLiteral("ဒီမှာရော ဆောင်ရွက်ရန်မှာပါ ပြင်ပြီးပါပြီ"));
    const bool mirrored = outcome.mirroredTask.has_value();
    // An id exists only if a substitution was captured, so the substitution can be dereferenced
    // below. Without one, a plain toast replaces the message that offers an undo.
    if (!captureId) {
        toast(messenger, true, mirrored ? fixedBoth : summaryUpdated());
        co_return;
    }
    showCaptureUndo(messenger, outcome.substitution->second,
                    mirrored ? fixedBoth
                             : l10n().text(QStringLiteral("We’ll spell it this way next time"),
                                           QStringLiteral("နောက်တစ်ခါ ဒီအတိုင်း စာလုံးပေါင်းပေးပါမယ်")),
                    *captureId);
}

void ActionItemsController::deleteItem(const QString &id)
{
    deleteTask(id);
}

void ActionItemsController::answerDelete(bool confirmed)
{
    // Stored before the signal, because deleteTask reads it as soon as the signal resumes it.
    m_deleteConfirmed = confirmed;
    emit deleteAnswered();
}

QCoro::Task<> ActionItemsController::deleteTask(QString id)
{
    QPointer<ActionItemsController> self(this);
    const QString key = extractionSections::actionItems + QLatin1Char('#') + id;
    if (!scope() || !shownNote() || !shownNote()->extractions()) {
        emit deleteFinished(key);
        co_return;
    }
    const bool isTodo = todoOf(key).has_value();
    // The wait is created before the question is asked, so that a reply given during the emit
    // counts.
    auto answered = nextEmission(this, &ActionItemsController::deleteAnswered);
    emit confirmDeleteRequested(isTodo);
    const bool emitted = co_await answered;
    if (!emitted || !self)
        co_return;
    // A refusal also ends with deleteFinished, since the row has to hear that the matter is
    // closed.
    if (!m_deleteConfirmed) {
        emit deleteFinished(key);
        co_return;
    }
    QPointer<ProviderScope> scope = this->scope();
    QPointer<SnackBarMessenger> messenger = this->messenger();
    const AppLocalizations &texts = l10n();
    const QString removed = texts.text(QStringLiteral("Removed from the summary"), QStringLiteral("အနှစ်ချုပ်ထဲက ဖယ်ပြီးပါပြီ"));
    const QString changedAlready = texts.text(QStringLiteral("That line had already changed, so nothing was removed."),
                                              QStringLiteral("အဲဒီစာကြောင်းက ပြောင်းသွားပြီးသားမို့ ဘာမှ မဖယ်ခဲ့ပါ။"));
    // Taken after the question, so the removal works on the note as it is once the user confirms,
    // not as it was when asked.
    const Note note = latestNote();
    try {
        QCoro::Task<SummaryEditOutcome> removing = scope->read(summaryEditServiceProvider)
                                                       .removeItem(note.extractions().value_or(OverviewExtraction()), note,
                                                                   extractionSections::actionItems, std::nullopt, id);
        const SummaryEditOutcome outcome = co_await std::move(removing);
        // A line that had changed meanwhile is not an exception: the outcome comes back as not
        // applied, and the toast says that nothing was removed.
        toast(messenger, outcome.applied, outcome.applied ? removed : changedAlready);
    } catch (...) {
        toast(messenger, false, friendlyErrorMessage(std::current_exception()));
    }
    if (self)
        emit deleteFinished(key);
}

} // namespace corvella
