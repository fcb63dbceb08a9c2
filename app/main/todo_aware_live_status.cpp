/*
 * Extends the voice-memo live status with to-do counts. Counts are not stored here: a progress
 * signal from the to-do list is passed on as the note's change, and the counts are read from the
 * list when asked for.
 */
#include "main/todo_aware_live_status.h"

#include "domain/audio/save/voice_memo_save_providers.h"
#include "domain/tasks/state/tasks_notifier.h"

namespace corvella {

TodoAwareLiveStatus::TodoAwareLiveStatus(ProviderScope &scope, VoiceMemoSaveManager &saves, TasksNotifier &tasks,
                                         QObject *parent)
    : VoiceMemoLiveStatus(scope, saves, parent)
    , m_tasks(&tasks)
{
    // Per note: a tick repaints only the cards of the notes whose counts moved.
    connect(&tasks, &TasksNotifier::noteProgressChanged, this, &NoteLiveStatus::noteChanged);
}

NoteTodoProgress TodoAwareLiveStatus::todoProgress(const QString &noteId) const
{
    // The list is not owned here; once it is gone, a default progress is returned.
    if (!m_tasks)
        return {};
    const TaskProgress progress = m_tasks->noteProgress(noteId);
    return {progress.done, progress.total};
}

void installTodoAwareLiveStatus(ProviderScope &scope)
{
    // Both dependencies are read from the scope that builds the status.
    scope.overrideWith(noteLiveStatusProvider, [](ProviderScope &s) -> std::unique_ptr<NoteLiveStatus> {
        return std::make_unique<TodoAwareLiveStatus>(s, s.read(voiceMemoSaveManagerProvider), s.read(tasksProvider));
    });
}

} // namespace corvella
