#pragma once

#include "domain/transcription/voice_memo/voice_memo_live_status.h"

#include <QPointer>

namespace corvella {

class TasksNotifier;

// A note card's live status with its to-do progress, as the app's one to-do list counts it per note.
class TodoAwareLiveStatus : public VoiceMemoLiveStatus
{
    Q_OBJECT
public:
    TodoAwareLiveStatus(ProviderScope &scope, VoiceMemoSaveManager &saves, TasksNotifier &tasks,
                        QObject *parent = nullptr);

    NoteTodoProgress todoProgress(const QString &noteId) const override;

private:
    QPointer<TasksNotifier> m_tasks;
};

// Makes the note cards follow the saves, the voice-memo transcriptions and the to-do list.
void installTodoAwareLiveStatus(ProviderScope &scope);

} // namespace corvella
