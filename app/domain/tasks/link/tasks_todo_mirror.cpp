/*
 * Lets edits of a note's overview reach the to-dos made from it. findForItem reads the note's
 * to-dos from the repository and returns the match as a small NoteTodo, which updateText turns
 * back into a Task for the tasks notifier. Once the scope is gone, the methods do nothing and
 * findForItem finds none.
 */
#include "domain/tasks/link/tasks_todo_mirror.h"

#include "domain/tasks/data/tasks_repository.h"
#include "domain/tasks/state/note_promotions.h"
#include "domain/tasks/state/tasks_notifier.h"

namespace corvella {

TasksTodoMirror::TasksTodoMirror(ProviderScope *scope, QObject *parent)
    : NoteTodoMirror(parent)
    , m_scope(scope)
{ }

QCoro::Task<std::optional<NoteTodo>> TasksTodoMirror::findForItem(QString noteId, QString itemId)
{
    if (!m_scope)
        co_return std::nullopt;
    QCoro::Task<QList<Task>> reading = m_scope->read(tasksRepositoryProvider).fetchForNote(noteId);
    const QList<Task> tasks = co_await std::move(reading);
    for (const Task &task : tasks) {
        // A to-do without a source item cannot match, since an empty optional differs from every
        // string; of several matches the first one wins.
        if (task.sourceItemId == itemId)
            co_return NoteTodo{task.id, task.text, task.isDone(), task.sourceItemId};
    }
    co_return std::nullopt;
}

QCoro::Task<> TasksTodoMirror::updateText(NoteTodo todo, QString text)
{
    if (!m_scope)
        co_return;
    // Starts from the few fields a NoteTodo carries, for a to-do the loaded list does not hold. A
    // listed one replaces it whole, so that updateTask also gets its due time, owner and other
    // fields.
    Task task;
    task.id = todo.id;
    task.text = todo.text;
    task.sourceItemId = todo.sourceItemId;
    for (const Task &listed : m_scope->read(tasksProvider).tasks()) {
        if (listed.id == todo.id)
            task = listed;
    }
    QCoro::Task<> updating = m_scope->read(tasksProvider).updateTask(task, text);
    co_await std::move(updating);
}

void TasksTodoMirror::invalidate(const QString &noteId)
{
    if (m_scope)
        reloadNotePromotions(*m_scope, noteId);
}

void installTasksTodoMirror(ProviderScope &scope)
{
    // The mirror works on the scope it was installed in, not on the one the factory is given; the
    // guarded pointer passes null if that scope is gone by then.
    QPointer<ProviderScope> guarded(&scope);
    scope.overrideWith(noteTodoMirrorProvider, [guarded](ProviderScope &) {
        return std::make_unique<TasksTodoMirror>(guarded.data());
    });
}

} // namespace corvella
