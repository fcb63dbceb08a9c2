#pragma once

#include "providers/provider.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include <QCoroTask>

#include <optional>

namespace corvella {

class ChunkManagerState;
class RecordingNotifier;
class TakePartsJoiner;

// For a recording started outside the recorder panel (appending to a note): stops the session and gives the
// whole take, its chunks joined with the last bytes, then deletes the chunk folder. The session, the chunk state
// and the joiner must outlive it.
class WholeTakeCollector : public QObject
{
    Q_OBJECT
public:
    WholeTakeCollector(RecordingNotifier &recording, ChunkManagerState &chunks, TakePartsJoiner &joiner,
                       QObject *parent = nullptr);

    // None when nothing could be joined; the folder then stays on disk and is offered at the next start. Errors
    // of the stop reach the caller.
    QCoro::Task<std::optional<QByteArray>> takeWholeRecording();

private:
    QPointer<RecordingNotifier> m_recording;
    QPointer<ChunkManagerState> m_chunks;
    TakePartsJoiner *m_joiner;
};

// Over the app's recording session; reading it throws std::logic_error where the session is not installed.
extern const Provider<WholeTakeCollector> wholeTakeCollectorProvider;

} // namespace corvella
