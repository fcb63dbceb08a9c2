#pragma once

// The shared recorder as the append sheet drives it: its state, and start, pause, resume, the whole take and
// discard. The app's one recording session stands behind it; tests give a recorder of their own.

#include "core/recording_strip/recording_state.h"

#include <QByteArray>
#include <QObject>

#include <QCoroTask>

#include <optional>

namespace corvella {

class ProviderScope;
class RecordingNotifier;
class WholeTakeCollector;

class AppendRecorder : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~AppendRecorder() override;

    virtual RecordingState state() const = 0;
    // From idle only; a refused or missing microphone throws.
    virtual QCoro::Task<> start() = 0;
    virtual QCoro::Task<> pause() = 0;
    virtual QCoro::Task<> resume() = 0;
    // Ends the take and gives all of it (every part it was cut into), or none when nothing could be kept.
    // Throws when the microphone's stop fails; the recorder is idle afterwards either way.
    virtual QCoro::Task<std::optional<QByteArray>> stopWhole() = 0;
    virtual QCoro::Task<> discard() = 0;

signals:
    void stateChanged();
};

// The app's recording session behind the sheet; none when the session is not installed in the scope.
std::unique_ptr<AppendRecorder> sessionAppendRecorder(ProviderScope &scope);
// The same over the given session and what joins a take's parts; both must outlive it.
std::unique_ptr<AppendRecorder> sessionAppendRecorder(RecordingNotifier &recording, WholeTakeCollector &wholeTake);

} // namespace corvella
