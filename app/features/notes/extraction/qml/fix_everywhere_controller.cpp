/*
 * Runs a correction as one chain of awaited steps: the word is propagated, the note refreshed, its
 * promotions reloaded and the tasks refreshed. The scope is kept in a QPointer and tested after a
 * wait before it is used again, because it can be destroyed meanwhile.
 */
#include "features/notes/extraction/qml/fix_everywhere_controller.h"

#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "domain/notes/summary_edits/term_propagation_service.h"
#include "domain/tasks/state/note_promotions.h"
#include "domain/tasks/state/tasks_notifier.h"

namespace corvella {

void FixEverywhereController::fixAll(const QString &successMessage)
{
    // Copied so that the run works with the values of this call even if the sheet's properties
    // change.
    const QString noteId = m_noteId;
    const QString from = m_from;
    const QString to = m_to;
    run([noteId, from, to](ProviderScope &scope) -> QCoro::Task<> {
        QPointer<ProviderScope> guarded(&scope);
        QCoro::Task<> propagating = scope.read(termPropagationServiceProvider).propagate(from, noteId, to);
        co_await std::move(propagating);
        if (!guarded)
            co_return;
        QCoro::Task<> refreshing = guarded->read(notesProvider).edits().refreshOne(noteId);
        co_await std::move(refreshing);
        if (!guarded)
            co_return;
        // To-dos made from the note may read the word too.
        reloadNotePromotions(*guarded, noteId);
        QCoro::Task<> refreshingTasks = guarded->read(tasksProvider).refresh();
        co_await std::move(refreshingTasks);
    }, successMessage);
}

} // namespace corvella
