#pragma once

#include "domain/notes/models/note.h"
#include "domain/notes/models/overview_extraction.h"
#include "domain/notes/summary_edits/note_todo_mirror.h"
#include "domain/notes/summary_edits/summary_edit_publisher.h"
#include "domain/notes/summary_edits/term_substitution.h"
#include "providers/provider_scope.h"

#include <QJsonObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace corvella {

class NotesRepository;
class OverviewVersionsRepository;

// The result of one overview edit.
struct SummaryEditOutcome
{
    // Written, or nothing to change. False when the overview changed underneath and the edit no longer fits.
    bool applied = false;
    // The to-do that took the same new text.
    std::optional<NoteTodo> mirroredTask = {};
    // The single term the edit replaced, for the vocabulary and for fixing it across the note.
    std::optional<TermPair> substitution = {};
    // The to-do made from the edited action item that was left as it was, and why: "edited" (its text is no
    // longer the item's) or "completed".
    std::optional<NoteTodo> divergedTask = {};
    std::optional<QString> divergenceReason = {};
};

// Copying an action item's new text to the to-do made from it. No task: no to-do was made from the item.
struct MirrorResult
{
    std::optional<NoteTodo> task = {};
    bool mirrored = false;
    std::optional<QString> reason = {};
};

// Every hand correction of a note's overview: one item of a section replaced, added or removed, or the
// summary rewritten. Each write stamps "summary_edited_at"; before the first hand edit of a note the overview
// as the backend wrote it is kept as a version, so a correction never loses the original. Offline, the edit is
// queued as an intent that the replay applies to whatever overview the server holds by then.
class SummaryEditService
{
public:
    // None of the pointers is owned; all must outlive the service. The publisher is never null.
    SummaryEditService(NotesRepository *notes, OverviewVersionsRepository *versions, NoteTodoMirror *todos,
                       std::unique_ptr<SummaryEditPublisher> publisher);

    QCoro::Task<SummaryEditOutcome> editStringItem(OverviewExtraction overview, qint64 index, Note note,
                                                   QString expectedText, QString section, QString newText);
    QCoro::Task<SummaryEditOutcome> editObjectItem(OverviewExtraction overview, QString itemId, Note note,
                                                   QString previousText, QString section, QString newText);
    QCoro::Task<SummaryEditOutcome> addStringItem(OverviewExtraction overview, Note note, QString section,
                                                  QString text, std::optional<qint64> index = std::nullopt);
    QCoro::Task<SummaryEditOutcome> removeItem(OverviewExtraction overview, Note note, QString section,
                                               std::optional<qint64> index = std::nullopt,
                                               std::optional<QString> itemId = std::nullopt,
                                               std::optional<QString> previousText = std::nullopt);
    QCoro::Task<SummaryEditOutcome> editSummaryText(Note note, QString newText);

private:
    QCoro::Task<> snapshotIfFirstEdit(Note note);
    QCoro::Task<std::optional<Note>> writeItem(Note note, QJsonObject extractions, QJsonObject intent);
    QCoro::Task<> refresh(Note note, std::optional<Note> written);
    QCoro::Task<MirrorResult> mirrorToTaskSafely(QString noteId, QString itemId, QString previousText,
                                                 QString newText);

    NotesRepository *m_notes;
    OverviewVersionsRepository *m_versions;
    QPointer<NoteTodoMirror> m_todos;
    std::unique_ptr<SummaryEditPublisher> m_publisher;
};

extern const Provider<SummaryEditService> summaryEditServiceProvider;

} // namespace corvella
