#pragma once

#include "core/models/input_route.h"
#include "core/state/request_counter.h"
#include "providers/provider_scope.h"
#include "core/recording_strip/side_pages_notifier.h"

#include <QObject>
#include <QVariant>

#include <chrono>
#include <optional>

namespace corvella {

// The phase of the one recording session, in this order.
enum class RecordingStatus { idle, recording, paused, stopping };

struct RecordingState;

// What RecordingState::copyWith changes; a field left empty keeps its value. levelDb holds an inner nothing to
// clear the level.
struct RecordingStateChanges
{
    std::optional<RecordingStatus> status;
    std::optional<std::chrono::seconds> elapsed;
    std::optional<double> amplitude;
    std::optional<bool> isSpeechDetected;
    std::optional<std::chrono::milliseconds> silenceDuration;
    std::optional<bool> silenceAutoPaused;
    std::optional<bool> lowVolumeDetected;
    std::optional<bool> everSpeechDetected;
    std::optional<bool> amplitudeSamplingSuspended;
    std::optional<bool> captureStalled;
    std::optional<bool> callPaused;
    std::optional<std::optional<double>> levelDb;
    std::optional<bool> tooLoudDetected;
    std::optional<InputRouteInfo> inputRoute;
};

// The recording session as views and app code see it. A value: the session replaces it whole on every change,
// and the default record is the state of no recording (also the record after every stop or discard).
struct RecordingState
{
    Q_GADGET
    Q_PROPERTY(int status READ statusIndex CONSTANT)
    Q_PROPERTY(int elapsedSeconds READ elapsedSeconds CONSTANT)
    Q_PROPERTY(double amplitude MEMBER amplitude CONSTANT)
    Q_PROPERTY(bool isSpeechDetected MEMBER isSpeechDetected CONSTANT)
    Q_PROPERTY(bool silenceAutoPaused MEMBER silenceAutoPaused CONSTANT)
    Q_PROPERTY(bool lowVolumeDetected MEMBER lowVolumeDetected CONSTANT)
    Q_PROPERTY(bool everSpeechDetected MEMBER everSpeechDetected CONSTANT)
    Q_PROPERTY(bool captureStalled MEMBER captureStalled CONSTANT)
    Q_PROPERTY(bool callPaused MEMBER callPaused CONSTANT)
    Q_PROPERTY(QVariant levelDb READ levelDbOrNull CONSTANT)
    Q_PROPERTY(bool tooLoudDetected MEMBER tooLoudDetected CONSTANT)

public:
    // The first four come first, so a record can be written as {status, elapsed, stalled, callPaused}.
    RecordingStatus status = RecordingStatus::idle;
    // Whole seconds recorded: one per tick of the session's clock, which stands still while paused.
    std::chrono::seconds elapsed{0};
    // The microphone stopped delivering audio at some point of this session.
    bool captureStalled = false;
    // Paused because of a phone call; the desktop never sets it.
    bool callPaused = false;
    // The last level sample in dBFS, as the recorder reported it.
    double amplitude = 0.0;
    // The last sample analysed in the foreground was speech.
    bool isSpeechDetected = false;
    // The current run of silent samples, counted per poll rather than by the wall clock.
    std::chrono::milliseconds silenceDuration{0};
    // The session paused itself after a long silence.
    bool silenceAutoPaused = false;
    bool lowVolumeDetected = false;
    // Some sample analysed in the foreground during this session was speech.
    bool everSpeechDetected = false;
    // Level analysis was suspended at least once this session because the app left the foreground.
    bool amplitudeSamplingSuspended = false;
    // The level meter's smoothed level in dBFS; nothing before the first analysed sample.
    std::optional<double> levelDb;
    bool tooLoudDetected = false;
    InputRouteInfo inputRoute;

    RecordingState copyWith(const RecordingStateChanges &changes) const;

    int statusIndex() const { return int(status); }
    int elapsedSeconds() const { return int(elapsed.count()); }
    QVariant levelDbOrNull() const { return levelDb ? QVariant(*levelDb) : QVariant(); }

    bool operator==(const RecordingState &) const = default;
};

// The recorder's state, idle until a recording session publishes to it. The recording feature installs its
// session behind recordingStateProvider, so everything that reads the provider sees the real session.
class RecordingStateNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(corvella::RecordingState state READ state NOTIFY stateChanged)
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

// Any change asks for a return to the recorder, the same as a tap on the recording strip.
extern const Provider<RequestCounter> returnToRecorderRequestProvider;
// Any change asks the shell to expand its recorder panel.
extern const Provider<RequestCounter> recorderExpandRequestProvider;
// Any change asks the recorder to start a recording (the empty home card, the tips sheet, the shell's command).
extern const Provider<RequestCounter> startRecordingRequestProvider;
// Any change asks the recorder to finish the running recording.
extern const Provider<RequestCounter> finishRecordingRequestProvider;

} // namespace corvella
