/*
 * Carries out the two sheet actions that may follow a corrected line: replacing a word throughout
 * a note, and giving a to-do the corrected text. Both copy their properties into a lambda and hand
 * it to run, which turns the outcome into signals. The lambdas use only those copies and the
 * scope, so they do not depend on the sheet staying open.
 */
#include "features/notes/extraction/qml/correction_sheets_controllers.h"

#include "core/errors/error_helpers.h"
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "domain/notes/summary_edits/term_propagation_service.h"
#include "domain/tasks/state/note_promotions.h"
#include "domain/tasks/state/tasks_notifier.h"

namespace corvella {

// The action is taken by value and so lives in this coroutine's frame. Its own coroutine reads its
// captures from there across its waits.
QCoro::Task<> CorrectionSheetController::run(std::function<QCoro::Task<>(ProviderScope &)> action, QString successMessage)
{
    QPointer<CorrectionSheetController> self(this);
    QPointer<ProviderScope> scope = m_scope;
    if (m_busy || !scope)
        co_return;
    m_busy = true;
    emit busyChanged();
    try {
        QCoro::Task<> running = action(*scope);
        co_await std::move(running);
    } catch (...) {
        // A sheet dismissed meanwhile says nothing.
        if (!self)
            co_return;
        m_busy = false;
        emit busyChanged();
        emit failed(friendlyErrorMessage(std::current_exception()));
        co_return;
    }
    if (!self)
        co_return;
    m_busy = false;
    emit busyChanged();
    emit succeeded(successMessage);
}

void FixEverywhereController::fixAll(const QString &successMessage)
{
    const QString noteId = m_noteId;
    const QString from = m_from;
    const QString to = m_to;
    run([noteId, from, to](ProviderScope &scope) -> QCoro::Task<> {
        // The scope may go during a wait, so later steps use this guarded pointer and stop when it
        // is null.
        QPointer<ProviderScope> guarded(&scope);
        QCoro::Task<> propagating = scope.read(termPropagationServiceProvider).propagate(from, noteId, to);
        co_await std::move(propagating);
        if (!guarded)
            co_return;
        // Refreshed only after the replacement is done, otherwise the old wording would be read
        // back.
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

void TodoDivergenceController::update(const QString &successMessage)
{
    // A stand-by with just the id, text and note id, used when the to-do is not in the loaded
    // list.
    Task task;
    task.id = m_todo.value(QStringLiteral("id")).toString();
    task.text = m_todo.value(QStringLiteral("text")).toString();
    const QString noteId = m_todo.value(QStringLiteral("noteId")).toString();
    // An empty id leaves noteId unset instead of holding an empty string.
    if (!noteId.isEmpty())
        task.noteId = noteId;
    const QString text = m_newText;
    run([task, text](ProviderScope &scope) -> QCoro::Task<> {
        Task current = task;
        // The list's copy keeps every other field as it is.
        for (const Task &listed : scope.read(tasksProvider).tasks()) {
            if (listed.id == task.id)
                current = listed;
        }
        QCoro::Task<> updating = scope.read(tasksProvider).updateTask(current, text);
        co_await std::move(updating);
    }, successMessage);
}

} // namespace corvella
