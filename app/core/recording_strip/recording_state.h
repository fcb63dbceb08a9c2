#pragma once

#include "core/state/request_counter.h"
#include "providers/provider_scope.h"

#include <QObject>

#include <chrono>

namespace corvella {

enum class RecordingStatus { idle, recording, paused, stopping };

// What the app-wide views need to know of the recorder.
struct RecordingState
{
    RecordingStatus status = RecordingStatus::idle;
    std::chrono::seconds elapsed{0};
    // The microphone delivers no audio.
    bool captureStalled = false;
    // Paused because of a phone call.
    bool callPaused = false;

    bool operator==(const RecordingState &) const = default;
};

// The recorder's state, idle until the recorder publishes to it.
class RecordingStateNotifier : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    const RecordingState &state() const { return m_state; }
    // Emits stateChanged only when something differs.
    void setState(const RecordingState &state);

signals:
    void stateChanged();

private:
    RecordingState m_state;
};

extern const Provider<RecordingStateNotifier> recordingStateProvider;

// Whether at least one side page is open beside the shell; the shell keeps it up to date.
class SidePagesNotifier : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    bool open() const { return m_open; }
    void setOpen(bool open);

signals:
    void openChanged();

private:
    bool m_open = false;
};

extern const Provider<SidePagesNotifier> sidePagesProvider;

// Any change asks for a return to the recorder, the same as a tap on the recording strip.
extern const Provider<RequestCounter> returnToRecorderRequestProvider;
// Any change asks the shell to expand its recorder panel.
extern const Provider<RequestCounter> recorderExpandRequestProvider;
// Any change asks the recorder to start a recording (the empty home card, the tips sheet, the shell's command).
extern const Provider<RequestCounter> startRecordingRequestProvider;
// Any change asks the recorder to finish the running recording.
extern const Provider<RequestCounter> finishRecordingRequestProvider;

} // namespace corvella
