/*
 * Asks the host program over a channel to capture a call's sound, and turns failures into log
 * lines or empty answers. start remembers the path it asked for, and stop uses that path up,
 * accepting a capture only when the host names the same file. An accepted capture can then go to
 * mixInto, which works through FFmpeg and not through the channel. The channel may disappear at
 * any time, so each call to the host checks for it first.
 */
#include "domain/audio/meeting/host_meeting_audio.h"

#include "domain/audio/meeting/meeting_mix.h"
#include "domain/mac/host_protocol.h"
#include "domain/mac/host_readers.h"
#include "host_channels/host_channel.h"
#include "logging/log.h"

#include <QDir>


namespace corvella {

namespace {

const QString hostMeetingTag = QStringLiteral("MacMeetingAudio");

// Call this only inside a catch block: the bare throw raises the current exception again to read
// its text, and without one it ends the program.
QString meetingErrorText()
{
    try {
        throw;
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}

} // namespace

// The runner is kept by reference and must outlive this object; the channel is held in a QPointer
// and may be destroyed earlier.
HostMeetingAudio::HostMeetingAudio(HostChannel &channel, const FfmpegRunner &runner, std::function<qint64()> nowMs)
    : m_channel(&channel)
    , m_runner(runner)
    , m_nowMs(std::move(nowMs))
{
}

QCoro::Task<void> HostMeetingAudio::start(QString folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("meeting_%1.caf").arg(m_nowMs()));
    // Set before the channel is checked or called, so even a failed start replaces the path of an
    // earlier take.
    m_startedPath = path;
    QPointer<HostChannel> channel = m_channel;
    if (!channel)
        co_return;
    try {
        // Whether capture started is not needed: a host that could not start answers "stop" without a path.
        // (The map is made before the call: this compiler cannot make it inside a coroutine's await.)
        QVariantMap argument;
        argument.insert(host_protocol::key::path, path);
        co_await channel->invoke(host_protocol::audio::start, argument);
    } catch (...) {
        logLine(hostMeetingTag, QStringLiteral("start failed: ") + meetingErrorText());
    }
}

QCoro::Task<std::optional<MeetingCapture>> HostMeetingAudio::stop()
{
    // Cleared first, so that a missing channel or a failed call does not leave the previous take's
    // answer standing.
    m_lastStopHeard = false;
    // Taken out before the await: a second stop finds it empty and accepts no capture, and a start
    // made while this one waits keeps its own path.
    const QString started = std::exchange(m_startedPath, QString());
    QPointer<HostChannel> channel = m_channel;
    if (!channel)
        co_return std::nullopt;
    QVariant answer;
    try {
        answer = co_await channel->invoke(host_protocol::audio::stop);
    } catch (...) {
        logLine(hostMeetingTag, QStringLiteral("stop failed: ") + meetingErrorText());
        co_return std::nullopt;
    }
    // Read before the file is checked, so lastStopHeard() can be true although stop() gives no
    // capture. A missing key counts as not heard.
    m_lastStopHeard = answer.toMap().value(host_protocol::key::heard) == QVariant(true);
    std::optional<MeetingCapture> capture = captureOf(answer);
    // The paths are compared as text, so the host must give back the path exactly as it was sent.
    // Without a remembered start, no file is accepted.
    if (capture && (started.isEmpty() || capture->path != started)) {
        logLine(hostMeetingTag, QStringLiteral("stop named a file other than the one started; it is left alone"));
        co_return std::nullopt;
    }
    co_return capture;
}

QCoro::Task<void> HostMeetingAudio::pause()
{
    co_await call(host_protocol::audio::pause);
}

QCoro::Task<void> HostMeetingAudio::resume()
{
    co_await call(host_protocol::audio::resume);
}

// Catches everything, so pause and resume do not throw host errors at the recorder. The name is
// taken by value, which keeps it alive across the await for the log line.
QCoro::Task<void> HostMeetingAudio::call(QString method)
{
    QPointer<HostChannel> channel = m_channel;
    if (!channel)
        co_return;
    try {
        co_await channel->invoke(method);
    } catch (...) {
        logLine(hostMeetingTag, method + QStringLiteral(" failed: ") + meetingErrorText());
    }
}

QCoro::Task<bool> HostMeetingAudio::heardSoFar()
{
    QPointer<HostChannel> channel = m_channel;
    if (!channel)
        co_return false;
    try {
        const QVariant answer = co_await channel->invoke(host_protocol::audio::heard);
        co_return answer == QVariant(true);
    } catch (...) {
        // Unlike the other calls, a failure here is not logged.
        co_return false;
    }
}

QCoro::Task<QString> HostMeetingAudio::mixInto(QString micPath, MeetingCapture capture)
{
    // Needs only the runner, so a capture can still be mixed after the channel has gone.
    co_return co_await meeting_mix::mixInto(m_runner, std::move(micPath), std::move(capture));
}

std::optional<MeetingCapture> HostMeetingAudio::captureOf(const QVariant &answer)
{
    const std::optional<HostAudioStop> stop = hostAudioStop(answer);
    if (!stop)
        return std::nullopt;
    MeetingCapture capture;
    capture.path = stop->path;
    capture.offsetMs = stop->offsetMs;
    return capture;
}

} // namespace corvella
