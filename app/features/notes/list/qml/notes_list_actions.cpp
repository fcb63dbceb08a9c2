/*
 * Runs the notes screen's store operations as coroutines: a public method starts one and returns,
 * and the outcome comes back through signals. The sources, state and scope are held in QPointers,
 * because any of them can be destroyed while a task is suspended, so each task checks what it
 * needs again after its co_await. The scope arrives through setScope(); without it a refresh ends
 * at once and a delete skips the folder recount.
 */
#include "features/notes/list/qml/notes_list_actions.h"

#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "domain/folder_notes/listing/notes_refresh.h"
#include "domain/folders/state/folders_notifier.h"
#include "domain/notes/state/notes_notifier.h"
#include "features/notes/actions/bulk_delete.h"
#include "features/notes/list/notes_list_texts.h"
#include "features/notes/list/notes_screen_sources.h"
#include "features/notes/list/notes_screen_state.h"
#include "providers/provider_scope.h"

#include <stdexcept>

namespace corvella {

NotesListActions::NotesListActions(NotesScreenSources &sources, NotesScreenState &state, QObject *parent)
    : QObject(parent)
    , m_sources(&sources)
    , m_state(&state)
{
}

void NotesListActions::refresh()
{
    // A QCoro task starts eagerly and keeps running after its handle is destroyed, so the handle
    // is only named to satisfy nodiscard.
    [[maybe_unused]] auto running = runRefresh();
}

QCoro::Task<> NotesListActions::runRefresh()
{
    NotesNotifier *notes = m_sources ? m_sources->notes() : nullptr;
    FoldersNotifier *folders = m_sources ? m_sources->folderList() : nullptr;
    // refreshFinished goes out here too, so a view waiting for it is not left waiting.
    if (!notes || !folders || !m_scope || !m_state) {
        emit refreshFinished();
        co_return;
    }
    QPointer<NotesListActions> self(this);
    auto refreshing = refreshNotesList(*notes, folders->refresh(), m_state->folderFilter());
    const bool ok = co_await std::move(refreshing);
    // `this` may have been destroyed during the await; no member may be touched before this check.
    if (!self)
        co_return;
    if (m_scope)
        recountFolders(*m_scope);
    // A failure while offline gives no toast, but refreshFinished still follows.
    if (!ok && m_sources && m_sources->online()) {
        emit toast(QStringLiteral("error"), l10nText(QStringLiteral("Couldn't refresh. Pull down to try again."),
                                                     QStringLiteral("အသစ် မရယူနိုင်ပါ။ အောက်ကိုဆွဲပြီး ထပ်စမ်းကြည့်ပါ။")));
    }
    emit refreshFinished();
}

void NotesListActions::deleteNote(const QString &noteId)
{
    [[maybe_unused]] auto running = runDelete(noteId);
}

// noteId is taken by value: a reference could dangle once the caller returns at the first
// suspension.
QCoro::Task<> NotesListActions::runDelete(QString noteId)
{
    NotesNotifier *notes = m_sources ? m_sources->notes() : nullptr;
    if (!notes) {
        emit deleteFailed(noteId);
        co_return;
    }
    QPointer<NotesListActions> self(this);
    // The exception is kept until the check on self has passed, since reporting it emits signals
    // of this object.
    std::exception_ptr failure;
    try {
        auto deleting = notes->edits().deleteNote(noteId);
        co_await std::move(deleting);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        emit toast(QStringLiteral("error"), friendlyErrorMessage(failure));
        emit deleteFailed(noteId);
        co_return;
    }
    emit toast(QStringLiteral("success"), l10nText(QStringLiteral("Note deleted"), QStringLiteral("မှတ်စု ဖျက်ပြီးပါပြီ")));
    if (m_scope)
        recountFolders(*m_scope);
    emit noteDeleted(noteId);
}

void NotesListActions::bulkDelete()
{
    if (!m_state || m_state->selected().isEmpty() || m_state->busy())
        return;
    // The ids are copied into the task, so later changes to the selection do not alter what is
    // being deleted.
    QCoro::connect(runBulkDelete(m_state->selected()), this, [] {});
}

QCoro::Task<> NotesListActions::runBulkDelete(QStringList ids)
{
    QPointer<NotesListActions> self(this);
    QPointer<NotesNotifier> notes = m_sources ? m_sources->notes() : nullptr;
    QPointer<ProviderScope> scope = m_scope;
    QPointer<NotesScreenState> state = m_state;
    state->beginBulkDelete(int(ids.size()));
    BulkDeleteSteps steps;
    steps.deleteBatch = [notes](QStringList batch) -> QCoro::Task<> {
        // Throwing makes the batch count as failed; a plain return would look like a batch that
        // was deleted.
        if (!notes)
            throw std::runtime_error("the notes list has gone");
        co_await notes->edits().deleteNotes(batch);
    };
    steps.alive = [self, state] { return !self.isNull() && !state.isNull(); };
    steps.progress = [state](const QStringList &gone, int soFar) { state->batchDeleted(gone, soFar); };
    auto walking = deleteInBatches(ids, steps);
    const BulkDeleteOutcome outcome = co_await std::move(walking);
    // The screen went during a batch: nothing more, not even the counts.
    if (outcome.abandoned || !self || !state)
        co_return;
    // A run that fails part of the way still recounts: with 20 notes deleted before the error, the
    // folder counts have changed, though the toast is an error and selection mode stays on.
    if (outcome.deleted > 0 && scope)
        recountFolders(*scope);
    state->setBusy(false);
    const QString text = bulkDeleteResultText(l10nForCurrentLocale(), outcome);
    if (!outcome.failure) {
        state->exitSelectMode();
        emit toast(QStringLiteral("success"), text);
    } else {
        emit toast(QStringLiteral("error"), text);
    }
}

} // namespace corvella
