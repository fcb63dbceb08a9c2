#pragma once

// The append sheet's side in C++: ready, recording, paused (through the middle action), stopping (after
// Finish was confirmed), then closed with the whole recording and its length, or closed without one (Discard
// confirmed, Cancel before starting, a stop that kept nothing or failed). The recorder is shared with every other
// recording, so the sheet starts only an idle recorder and discards only a take it started itself.

#include "features/notes/append/append_recorder.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>

#include <optional>

namespace corvella {

struct AppendRecording
{
    QByteArray audio;
    double durationSeconds = 0;
};

class AppendRecordingSheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The append flow makes the sheet's state")
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(bool started READ started NOTIFY phaseChanged)
    Q_PROPERTY(bool stopping READ stopping NOTIFY phaseChanged)
    Q_PROPERTY(bool paused READ paused NOTIFY phaseChanged)
    Q_PROPERTY(QString elapsedText READ elapsedText NOTIFY meterChanged)
    // 0 to 1 for the waveform; 0 before starting.
    Q_PROPERTY(double level READ level NOTIFY meterChanged)
    // Back, Escape and taps outside may close the sheet only before it started.
    Q_PROPERTY(bool canLeave READ canLeave NOTIFY phaseChanged)

public:
    enum class Phase { ready, recording, paused, stopping, closed };
    Q_ENUM(Phase)

    // The recorder must outlive the state.
    explicit AppendRecordingSheetState(AppendRecorder *recorder, QObject *parent = nullptr);

    Phase phase() const { return m_phase; }
    bool started() const { return m_phase == Phase::recording || m_phase == Phase::paused || m_phase == Phase::stopping; }
    bool stopping() const { return m_phase == Phase::stopping; }
    bool paused() const { return m_phase == Phase::paused; }
    QString elapsedText() const;
    double level() const;
    bool canLeave() const { return !started(); }
    // What the sheet closed with; none until then, and none when it closed without a recording.
    const std::optional<AppendRecording> &result() const { return m_result; }

    // Start Recording, once the privacy prompt agreed: only while the recorder is idle.
    QCoro::Task<> start();
    // The middle action: pauses a recording take, resumes a paused one.
    QCoro::Task<> pauseOrResume();
    // Finish, confirmed: the whole take and its length (at least one second).
    QCoro::Task<> finish();
    // Discard, confirmed, or Cancel before starting.
    QCoro::Task<> cancel();

    // For views: the same, started without waiting.
    Q_INVOKABLE void requestStart();
    Q_INVOKABLE void requestPauseOrResume();
    Q_INVOKABLE void requestFinish();
    Q_INVOKABLE void requestCancel();

    // "mm:ss", minutes not capped at 59.
    static QString timeLabel(qint64 seconds);

signals:
    // Where the take stands: phase, started, stopping, paused, canLeave.
    void phaseChanged();
    // The running clock and the level, which follow the recorder's every tick.
    void meterChanged();
    // The sheet should close now; result() holds what it closes with.
    void closeRequested();
    // A failure to tell the user, in words for people.
    void failed(const QString &message);

private:
    void setPhase(Phase phase);
    void followRecorder();
    void close(std::optional<AppendRecording> result);

    QPointer<AppendRecorder> m_recorder;
    Phase m_phase = Phase::ready;
    qint64 m_elapsedSeconds = 0;
    std::optional<AppendRecording> m_result;
};

} // namespace corvella
