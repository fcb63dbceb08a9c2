/*
 * Carries the new words of a to-do back into the note action item it was made from. writeBack
 * finds the loaded note through sourceNoteFor, builds a patched extraction object, hands it to the
 * notes repository, then puts the returned note into the notes list and asks for a reload of that
 * one note. The remembered choice is a path of its own: two methods read and store one entry of
 * the local cache, and writeBack does not look at it.
 */
#include "domain/tasks/link/task_write_back_service.h"

#include "core/db/local_cache_db.h"
#include "core/models/timestamp.h"
#include "domain/notes/data/notes_repository.h"
#include "domain/notes/models/overview_extraction.h"
#include "domain/notes/state/notes_list_edits.h"
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "logging/exception_text.h"
#include "logging/log.h"

#include <QJsonObject>

namespace corvella {

namespace {

const QString kWriteBackTag = QStringLiteral("WriteBack");

bool holdsActionItem(const Note &note, const QString &itemId)
{
    if (!note.extractions())
        return false;
    const QList<OverviewActionItem> &items = note.extractions()->actionItems();
    return std::any_of(items.begin(), items.end(), [&](const OverviewActionItem &item) { return item.id == itemId; });
}

} // namespace

TaskWriteBackService::TaskWriteBackService(ProviderScope &scope, QObject *parent)
    : QObject(parent)
    , m_scope(&scope)
{
}

std::optional<Note> TaskWriteBackService::sourceNoteFor(const Task &task) const
{
    if (!m_scope || !task.noteId || !task.sourceItemId)
        return std::nullopt;
    const NotesNotifier &notes = m_scope->read(notesProvider);
    if (!notes.state().value)
        return std::nullopt;
    for (const Note &note : *notes.state().value) {
        // The first note with this id settles the answer: when the item is gone from it, the
        // search ends with none and does not go on to later notes.
        if (note.id() == *task.noteId)
            return holdsActionItem(note, *task.sourceItemId) ? std::optional<Note>(note) : std::nullopt;
    }
    return std::nullopt;
}

QCoro::Task<bool> TaskWriteBackService::writeBack(Task task, QString newText)
{
    // A copy kept in the coroutine's own frame, so its id can still be read after the waits below,
    // even when the notes list has changed meanwhile.
    const std::optional<Note> note = sourceNoteFor(task);
    if (!note || !note->extractions() || !m_scope)
        co_return false;
    const QString text = newText.trimmed();
    // Can be read without a check: sourceNoteFor returns a note only for a task that has both a
    // note id and a source item id.
    const QString itemId = *task.sourceItemId;
    const std::optional<QJsonObject> patched = note->extractions()->patchObjectItem(itemId, extractionSections::actionItems, text);
    if (!patched)
        co_return false;
    // From here on no member is used, because this service may be destroyed while the coroutine
    // waits. The local pointer lives in the frame and turns null when the scope goes away.
    QPointer<ProviderScope> scope = m_scope;
    try {
        const QJsonObject extra{{QStringLiteral("summary_edited_at"), Timestamp::now().toIsoString()}};
        const QJsonObject intent{{QStringLiteral("section"), extractionSections::actionItems},
                                 {QStringLiteral("itemId"), itemId},
                                 {QStringLiteral("text"), text}};
        QCoro::Task<std::optional<Note>> writing = scope->read(notesRepositoryProvider).patchExtractionItem(note->id(), extra, intent, *patched);
        const std::optional<Note> written = co_await std::move(writing);
        // Saved, or kept to send later: the views show the new words either way.
        if (scope && written)
            scope->read(notesProvider).edits().replaceLocal(*written);
    } catch (...) {
        logLine(kWriteBackTag, QStringLiteral("failed: ") + currentExceptionText());
        co_return false;
    }
    // A separate try, so that a failed reload cannot turn a change the store has taken into a
    // false result.
    try {
        // Asked again because the scope may have gone during the wait for the store; the reload is
        // then skipped and the result stays true.
        if (scope) {
            QCoro::Task<> refreshing = scope->read(notesProvider).edits().refreshOne(note->id());
            co_await std::move(refreshing);
        }
    } catch (...) {
        // The change is saved or queued; only the reload did not come, and the next refresh brings it.
        logLine(kWriteBackTag, QStringLiteral("reload failed: ") + currentExceptionText());
    }
    co_return true;
}

QCoro::Task<bool> TaskWriteBackService::alwaysWriteBack()
{
    if (!m_scope)
        co_return false;
    QCoro::Task<std::optional<QJsonValue>> reading = m_scope->read(localCacheDbProvider).getEntry(QString::fromLatin1(kAlwaysKey));
    const std::optional<QJsonValue> stored = co_await std::move(reading);
    // Only a stored JSON true counts. A missing entry or a value of another type reads as false,
    // so without a stored choice the answer is no.
    co_return stored && stored->isBool() && stored->toBool();
}

QCoro::Task<> TaskWriteBackService::setAlwaysWriteBack(bool on)
{
    if (!m_scope)
        co_return;
    QCoro::Task<> writing = m_scope->read(localCacheDbProvider).putEntryChecked(QString::fromLatin1(kAlwaysKey), QJsonValue(on));
    co_await std::move(writing);
}

const Provider<TaskWriteBackService> taskWriteBackServiceProvider{"taskWriteBackServiceProvider", [](ProviderScope &scope) {
    return std::make_unique<TaskWriteBackService>(scope);
}};

} // namespace corvella
