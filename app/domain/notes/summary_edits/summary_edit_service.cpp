/*
 * Applies hand corrections to a note's overview. An edit first has the untouched overview saved as
 * a version, then patches the extraction or takes the new summary, writes the result together with
 * an intent describing the edit, and finally refreshes the shown note. These steps are awaited one
 * after another. A patch that does not fit ends the edit before anything is written to the note.
 * Errors in the snapshot, the to-do mirroring and the re-reading of the note are logged and kept
 * from the caller, while an error in the write itself reaches it.
 */
#include "domain/notes/summary_edits/summary_edit_service.h"

#include "core/errors/error_helpers.h"
#include "core/models/timestamp.h"
#include "domain/notes/data/notes_repository.h"
#include "domain/notes/state/notes_providers.h"
#include "domain/notes/summary_edits/overview_versions_repository.h"
#include "logging/log.h"

#include <QJsonArray>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("SummaryEdit");

QString stamp()
{
    return Timestamp::now().toIsoString();
}

// The text of the object item with that id, for the intent of a removal that was given no text.
QString objectItemText(const QJsonObject &raw, const QString &itemId)
{
    for (const QJsonValue &value : raw.value(extractionSections::actionItems).toArray()) {
        const QJsonObject item = value.toObject();
        if (item.value(QStringLiteral("id")).toString() != itemId)
            continue;
        // The presence of the key decides, so an item with an empty "text" gives an empty string.
        // An item holding "question" and no "text" gives the question.
        if (item.contains(QStringLiteral("text")))
            return item.value(QStringLiteral("text")).toString();
        return item.value(QStringLiteral("question")).toString();
    }
    return QString();
}

} // namespace

SummaryEditService::SummaryEditService(NotesRepository *notes, OverviewVersionsRepository *versions,
                                       NoteTodoMirror *todos, std::unique_ptr<SummaryEditPublisher> publisher)
    : m_notes(notes)
    , m_versions(versions)
    , m_todos(todos)
    , m_publisher(std::move(publisher))
{ }

// Keeps the overview before the first correction. The summaryEditedAt stamp, which the writes
// below set, tells that a note has been edited before. A note with a blank summary and no
// extractions has nothing worth keeping and is skipped too.
QCoro::Task<> SummaryEditService::snapshotIfFirstEdit(Note note)
{
    const bool hasSummary = note.summary() && !note.summary()->trimmed().isEmpty();
    if (note.summaryEditedAt() || (!hasSummary && !note.extractions()))
        co_return;
    try {
        QCoro::Task<> inserting = m_versions->insertSnapshot(note);
        co_await std::move(inserting);
    } catch (...) {
        // A failed snapshot is logged and the edit goes on.
        logLine(kTag, QStringLiteral("snapshot failed: ") + safeErrorText(std::current_exception()));
    }
}

// Sends the patched extractions and the intent in one call, with the edit stamp as an extra
// column. The stamp is what makes snapshotIfFirstEdit skip the note next time. An empty result is
// passed on, and refresh() then has no note to place in the list at once.
QCoro::Task<std::optional<Note>> SummaryEditService::writeItem(Note note, QJsonObject extractions, QJsonObject intent)
{
    const QJsonObject extra{{"summary_edited_at", stamp()}};
    QCoro::Task<std::optional<Note>> writing = m_notes->patchExtractionItem(note.id(), extra, intent, extractions);
    std::optional<Note> written = co_await std::move(writing);
    co_return written;
}

// Works in two stages: the note returned by the write is shown at once, then the note is read from
// the backend again. The write is already done by now, so an error in the second stage is logged
// and does not make the edit look failed.
QCoro::Task<> SummaryEditService::refresh(Note note, std::optional<Note> written)
{
    if (written)
        m_publisher->replaceLocal(*written);
    try {
        QCoro::Task<> refreshing = m_publisher->refreshOne(note.id());
        co_await std::move(refreshing);
        // Tested after the await, since the mirror can be destroyed while the note is being read.
        // When the refresh throws, this step is skipped.
        if (m_todos)
            m_todos->invalidate(note.id());
    } catch (...) {
        logLine(kTag, QStringLiteral("refresh skipped: ") + safeErrorText(std::current_exception()));
    }
}

// Finds the to-do made from the item and gives it the new text if it is still open and still says
// what the item said. A task with mirrored set to false comes with a reason. A result without a
// task means that there is no mirror, that no to-do was found, or that an error was logged.
QCoro::Task<MirrorResult> SummaryEditService::mirrorToTaskSafely(QString noteId, QString itemId,
                                                                 QString previousText, QString newText)
{
    MirrorResult result;
    try {
        if (!m_todos)
            co_return result;
        QCoro::Task<std::optional<NoteTodo>> finding = m_todos->findForItem(noteId, itemId);
        const std::optional<NoteTodo> todo = co_await std::move(finding);
        if (!todo)
            co_return result;
        // Completion is tested first, so a to-do that is both completed and re-worded reports
        // "completed".
        if (todo->completed)
            co_return MirrorResult{todo, false, QStringLiteral("completed")};
        // A to-do the user re-worded keeps their words.
        if (todo->text.trimmed() != previousText.trimmed())
            co_return MirrorResult{todo, false, QStringLiteral("edited")};
        QCoro::Task<> updating = m_todos->updateText(*todo, newText);
        co_await std::move(updating);
        co_return MirrorResult{todo, true, std::nullopt};
    } catch (...) {
        logLine(kTag, QStringLiteral("mirror skipped: ") + safeErrorText(std::current_exception()));
    }
    co_return MirrorResult{};
}

// Replaces one text in a section that is addressed by position. The expected text goes with the
// index into both the patch and the intent, because an index alone no longer tells which item was
// meant once the list has shifted.
QCoro::Task<SummaryEditOutcome> SummaryEditService::editStringItem(OverviewExtraction overview, qint64 index, Note note,
                                                                   QString expectedText, QString section,
                                                                   QString newText)
{
    const QString text = newText.trimmed();
    // Blank input counts as nothing to change: it reports success and takes no snapshot.
    if (text.isEmpty())
        co_return SummaryEditOutcome{true};
    QCoro::Task<> snapshot = snapshotIfFirstEdit(note);
    co_await std::move(snapshot);
    const std::optional<QJsonObject> patched = overview.patchStringItem(section, index, expectedText, text);
    if (!patched)
        co_return SummaryEditOutcome{false};
    const QJsonObject intent{{"section", section}, {"index", index}, {"expectedText", expectedText}, {"text", text}};
    QCoro::Task<std::optional<Note>> writing = writeItem(note, *patched, intent);
    const std::optional<Note> written = co_await std::move(writing);
    QCoro::Task<> refreshing = refresh(note, written);
    co_await std::move(refreshing);
    SummaryEditOutcome outcome{true};
    // Compares the text before and after the edit, so that the caller can offer the corrected term
    // elsewhere.
    outcome.substitution = detectTermSubstitution(expectedText, text);
    co_return outcome;
}

// Replaces the text of an item found by its id, so no index or expected text is needed for the
// patch. The previous text serves the comparison with the to-do and the search for a corrected
// term.
QCoro::Task<SummaryEditOutcome> SummaryEditService::editObjectItem(OverviewExtraction overview, QString itemId, Note note,
                                                                   QString previousText, QString section,
                                                                   QString newText)
{
    const QString text = newText.trimmed();
    if (text.isEmpty())
        co_return SummaryEditOutcome{true};
    QCoro::Task<> snapshot = snapshotIfFirstEdit(note);
    co_await std::move(snapshot);
    const std::optional<QJsonObject> patched = overview.patchObjectItem(itemId, section, text);
    if (!patched)
        co_return SummaryEditOutcome{false};
    const QJsonObject intent{{"section", section}, {"itemId", itemId}, {"text", text}};
    QCoro::Task<std::optional<Note>> writing = writeItem(note, *patched, intent);
    const std::optional<Note> written = co_await std::move(writing);
    MirrorResult mirror;
    // Only action items are mirrored. This runs after the write, so a write that throws leaves the
    // to-do as it was.
    if (section == extractionSections::actionItems) {
        QCoro::Task<MirrorResult> mirroring = mirrorToTaskSafely(note.id(), itemId, previousText, text);
        mirror = co_await std::move(mirroring);
    }
    // Comes after the mirroring, so that the invalidation inside refresh() also covers a to-do
    // whose text was just changed.
    QCoro::Task<> refreshing = refresh(note, written);
    co_await std::move(refreshing);
    SummaryEditOutcome outcome{true};
    outcome.substitution = detectTermSubstitution(previousText, text);
    // With no to-do found, task and reason are both empty, so the diverged fields stay empty as
    // well.
    if (mirror.mirrored) {
        outcome.mirroredTask = mirror.task;
    } else {
        outcome.divergedTask = mirror.task;
        outcome.divergenceReason = mirror.reason;
    }
    co_return outcome;
}

// Adds a text at the given position, or leaves the position to the extraction when there is none.
// Nothing was replaced, so no term is looked for.
QCoro::Task<SummaryEditOutcome> SummaryEditService::addStringItem(OverviewExtraction overview, Note note,
                                                                  QString section, QString text,
                                                                  std::optional<qint64> index)
{
    QCoro::Task<> snapshot = snapshotIfFirstEdit(note);
    co_await std::move(snapshot);
    const QString trimmed = text.trimmed();
    const std::optional<QJsonObject> patched = overview.addStringItem(index, section, trimmed);
    if (!patched)
        co_return SummaryEditOutcome{false};
    QJsonObject intent{{"kind", "add"}, {"section", section}, {"text", trimmed}};
    // Without an index the key is left out, so the intent does not claim a position.
    if (index)
        intent.insert(QStringLiteral("index"), *index);
    QCoro::Task<std::optional<Note>> writing = writeItem(note, *patched, intent);
    const std::optional<Note> written = co_await std::move(writing);
    QCoro::Task<> refreshing = refresh(note, written);
    co_await std::move(refreshing);
    co_return SummaryEditOutcome{true};
}

// Removes an item identified by whichever of index, id and previous text the caller has. The
// intent repeats just those that were given, plus a "text" that is always there. For example, a
// removal by itemId alone carries "itemId" and the looked-up text, but neither "index" nor
// "expectedText".
QCoro::Task<SummaryEditOutcome> SummaryEditService::removeItem(OverviewExtraction overview, Note note, QString section,
                                                               std::optional<qint64> index,
                                                               std::optional<QString> itemId,
                                                               std::optional<QString> previousText)
{
    QCoro::Task<> snapshot = snapshotIfFirstEdit(note);
    co_await std::move(snapshot);
    const std::optional<QJsonObject> patched = overview.removeItem(previousText, itemId, index, section);
    if (!patched)
        co_return SummaryEditOutcome{false};
    QJsonObject intent{{"kind", "remove"}, {"section", section}};
    if (itemId)
        intent.insert(QStringLiteral("itemId"), *itemId);
    if (index)
        intent.insert(QStringLiteral("index"), *index);
    if (previousText)
        intent.insert(QStringLiteral("expectedText"), *previousText);
    // The lookup reads the overview that was passed in, as the patched object no longer holds the
    // item.
    intent.insert(QStringLiteral("text"), previousText ? *previousText : objectItemText(overview.raw(), itemId.value_or(QString())));
    QCoro::Task<std::optional<Note>> writing = writeItem(note, *patched, intent);
    const std::optional<Note> written = co_await std::move(writing);
    QCoro::Task<> refreshing = refresh(note, written);
    co_await std::move(refreshing);
    co_return SummaryEditOutcome{true};
}

// Rewrites the summary column directly, without touching the extractions. The intent carries the
// summary the user started from as "base", along with the new text.
QCoro::Task<SummaryEditOutcome> SummaryEditService::editSummaryText(Note note, QString newText)
{
    const QString text = newText.trimmed();
    const QString base = note.summary().value_or(QString());
    // Both sides are compared trimmed, so a summary of "Plan A" plus a line break edited to "Plan
    // A" writes nothing.
    if (text.isEmpty() || text == base.trimmed())
        co_return SummaryEditOutcome{true};
    QCoro::Task<> snapshot = snapshotIfFirstEdit(note);
    co_await std::move(snapshot);
    // Taken once, so that the column and the intent carry the same time; two calls could differ.
    const QString editedAt = stamp();
    const QJsonObject columns{{"summary", text}, {"summary_edited_at", editedAt}};
    const QJsonObject intent{{"kind", "summary"}, {"section", "summary"}, {"base", base}, {"text", text},
                             {"summary_edited_at", editedAt}};
    QCoro::Task<std::optional<Note>> writing = m_notes->updateWithIntent(note.id(), columns, intent);
    const std::optional<Note> written = co_await std::move(writing);
    QCoro::Task<> refreshing = refresh(note, written);
    co_await std::move(refreshing);
    SummaryEditOutcome outcome{true};
    outcome.substitution = detectTermSubstitution(base, text);
    co_return outcome;
}

namespace {

// The app's one notes list, while it is there.
class NotesListSummaryPublisher final : public SummaryEditPublisher
{
public:
    explicit NotesListSummaryPublisher(NotesNotifier *notes)
        : m_notes(notes)
    {
    }

    // Does nothing once the notes list is gone.
    void replaceLocal(const Note &note) override
    {
        if (m_notes)
            m_notes->edits().replaceLocal(note);
    }
    // Hands the pointer over by value to a static coroutine, so the running refresh does not
    // depend on this publisher staying alive.
    QCoro::Task<> refreshOne(QString noteId) override { return refreshIn(m_notes, std::move(noteId)); }

private:
    static QCoro::Task<> refreshIn(QPointer<NotesNotifier> notes, QString noteId)
    {
        if (!notes)
            co_return;
        QCoro::Task<> refreshing = notes->edits().refreshOne(noteId);
        co_await std::move(refreshing);
    }

    QPointer<NotesNotifier> m_notes;
};

} // namespace

// The service takes ownership of the publisher made here; the other three are owned elsewhere and
// passed as plain pointers.
const Provider<SummaryEditService> summaryEditServiceProvider{"summaryEditServiceProvider", [](ProviderScope &scope) {
    return std::make_unique<SummaryEditService>(&scope.read(notesRepositoryProvider),
                                                &scope.read(overviewVersionsRepositoryProvider),
                                                &scope.read(noteTodoMirrorProvider),
                                                std::make_unique<NotesListSummaryPublisher>(&scope.read(notesProvider)));
}};

} // namespace corvella
