#pragma once

#include "domain/audio/recorder/mac_meeting_audio.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace corvella {

class FfmpegRunner;
class HostChannel;

// The computer's own sound of a call, captured by the host program beside the microphone: the recorder's
// calls go over the host's audio channel ("start", "stop", "pause", "resume", "heard"), and a finished capture
// is mixed into the microphone's file with FFmpeg. Nothing here fails towards the recorder: a failed call is
// logged, "heard" then reads false and "stop" answers nothing, so the take goes on with the microphone alone.
class HostMeetingAudio : public MacMeetingAudio
{
public:
    HostMeetingAudio(HostChannel &channel, const FfmpegRunner &runner,
                     std::function<qint64()> nowMs = [] { return QDateTime::currentMSecsSinceEpoch(); });

    QCoro::Task<void> start(QString folder) override;
    QCoro::Task<std::optional<MeetingCapture>> stop() override;
    QCoro::Task<void> pause() override;
    QCoro::Task<void> resume() override;
    QCoro::Task<QString> mixInto(QString micPath, MeetingCapture capture) override;
    bool lastStopHeard() const override { return m_lastStopHeard; }
    QCoro::Task<bool> heardSoFar() override;

    // The capture a "stop" answer names: none without a "path" string; an "offsetMs" that is missing, not a
    // number or below 0 counts as 0.
    static std::optional<MeetingCapture> captureOf(const QVariant &answer);

private:
    QCoro::Task<void> call(QString method);

    QPointer<HostChannel> m_channel;
    const FfmpegRunner &m_runner;
    std::function<qint64()> m_nowMs;
    // The file the last "start" asked for: a "stop" that names another is not ours to mix or delete.
    QString m_startedPath;
    bool m_lastStopHeard = false;
};

} // namespace corvella
