#include "domain/audio/meeting/host_meeting_audio.h"

#include "domain/audio/meeting/meeting_mix.h"
#include "host_channels/host_channel.h"
#include "logging/log.h"

#include <QDir>

#include <limits>

namespace corvella {

namespace {

const QString hostMeetingTag = QStringLiteral("MacMeetingAudio");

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

HostMeetingAudio::HostMeetingAudio(HostChannel &channel, const FfmpegRunner &runner, std::function<qint64()> nowMs)
    : m_channel(&channel)
    , m_runner(runner)
    , m_nowMs(std::move(nowMs))
{
}

QCoro::Task<void> HostMeetingAudio::start(QString folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("meeting_%1.caf").arg(m_nowMs()));
    m_startedPath = path;
    QPointer<HostChannel> channel = m_channel;
    if (!channel)
        co_return;
    try {
        // Whether capture started is not needed: a host that could not start answers "stop" without a path.
        // (The map is made before the call: this compiler cannot make it inside a coroutine's await.)
        QVariantMap argument;
        argument.insert(QStringLiteral("path"), path);
        co_await channel->invoke(QStringLiteral("start"), argument);
    } catch (...) {
        logLine(hostMeetingTag, QStringLiteral("start failed: ") + meetingErrorText());
    }
}

QCoro::Task<std::optional<MeetingCapture>> HostMeetingAudio::stop()
{
    m_lastStopHeard = false;
    const QString started = std::exchange(m_startedPath, QString());
    QPointer<HostChannel> channel = m_channel;
    if (!channel)
        co_return std::nullopt;
    QVariant answer;
    try {
        answer = co_await channel->invoke(QStringLiteral("stop"));
    } catch (...) {
        logLine(hostMeetingTag, QStringLiteral("stop failed: ") + meetingErrorText());
        co_return std::nullopt;
    }
    m_lastStopHeard = answer.toMap().value(QStringLiteral("heard")) == QVariant(true);
    std::optional<MeetingCapture> capture = captureOf(answer);
    if (capture && (started.isEmpty() || capture->path != started)) {
        logLine(hostMeetingTag, QStringLiteral("stop named a file other than the one started; it is left alone"));
        co_return std::nullopt;
    }
    co_return capture;
}

QCoro::Task<void> HostMeetingAudio::pause()
{
    co_await call(QStringLiteral("pause"));
}

QCoro::Task<void> HostMeetingAudio::resume()
{
    co_await call(QStringLiteral("resume"));
}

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
        const QVariant answer = co_await channel->invoke(QStringLiteral("heard"));
        co_return answer == QVariant(true);
    } catch (...) {
        co_return false;
    }
}

QCoro::Task<QString> HostMeetingAudio::mixInto(QString micPath, MeetingCapture capture)
{
    co_return co_await meeting_mix::mixInto(m_runner, std::move(micPath), std::move(capture));
}

std::optional<MeetingCapture> HostMeetingAudio::captureOf(const QVariant &answer)
{
    const QVariantMap map = answer.toMap();
    const QVariant path = map.value(QStringLiteral("path"));
    if (path.typeId() != QMetaType::QString || path.toString().isEmpty())
        return std::nullopt;
    MeetingCapture capture;
    capture.path = path.toString();
    const QVariant offset = map.value(QStringLiteral("offsetMs"));
    const int type = offset.typeId();
    const bool isNumber = type == QMetaType::LongLong || type == QMetaType::Int || type == QMetaType::Double;
    const double ms = isNumber ? offset.toDouble() : 0;
    if (ms > 0)
        capture.offsetMs = int(std::min(ms, double(std::numeric_limits<int>::max())));
    return capture;
}

} // namespace corvella
