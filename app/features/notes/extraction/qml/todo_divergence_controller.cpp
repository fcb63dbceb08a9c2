/*
 * Sends the corrected text to the to-do, starting from the task list's own copy where the list
 * holds one. Otherwise the update goes out with a task built from the sheet's id, text and note id
 * alone.
 */
#include "features/notes/extraction/qml/todo_divergence_controller.h"

#include "domain/tasks/state/tasks_notifier.h"

namespace corvella {

void TodoDivergenceController::update(const QString &successMessage)
{
    Task task;
    task.id = m_todo.value(QStringLiteral("id")).toString();
    task.text = m_todo.value(QStringLiteral("text")).toString();
    const QString noteId = m_todo.value(QStringLiteral("noteId")).toString();
    // An empty note id leaves the field at its default.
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
