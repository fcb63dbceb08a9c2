/*
 * Runs a microphone take from its start through pauses and part changes to the finished bytes,
 * with the meeting capture driven alongside and mixed in at the end. Two timers that re-arm
 * themselves sample the level and check that audio still reaches the encoder; two others limit the
 * wait for a stop and pace the checks of the finished file. stopRecording() ends the take, while
 * stopAndRestart() cuts off a part and goes on in a new file. The service may be destroyed while a
 * coroutine is suspended, so a QPointer is tested before members are used again.
 */
#include "domain/audio/recorder/audio_service.h"

#include "app_folders/app_folders.h"
#include "audio/media_backend.h"
#include "core/errors/error_helpers.h"
#include "core/services/app_config_service.h"
#include "core/utils/system_settings.h"
#include "domain/audio/recorder/capture_recorder.h"
#include "domain/audio/recorder/timer_wait.h"
#include "domain/settings/providers/tabletop_mode_notifier.h"
#include "ffmpeg/ffmpeg_runner.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <algorithm>
#include <coroutine>

namespace corvella {

namespace {

const QString audioServiceLogTag = QStringLiteral("AudioService");

// The race between a recorder's stopped() and the stop time-out: the first to come settles it and wakes the
// waiting stop, the other finds it settled.
struct StopRace
{
    bool settled = false;
    bool timedOut = false;
    QString path;
    // Empty until the stop really suspends. A recorder that answers inside stop() settles the race
    // with nobody to wake.
    std::coroutine_handle<> waiting;

    void settle(bool byTimeOut, const QString &stoppedPath)
    {
        if (settled) {
            return;
        }
        settled = true;
        timedOut = byTimeOut;
        path = stoppedPath;
        if (waiting) {
            // The handle is cleared before the resume, since the coroutine may run to its end in
            // there and the handle must not be used again.
            std::exchange(waiting, nullptr).resume();
        }
    }
};

// Suspends stopMic() until the race is settled. If it already is, await_ready() skips both the
// suspension and the time-out.
struct StopRaceWait
{
    std::shared_ptr<StopRace> race;
    TriageTimer &timer;
    std::chrono::milliseconds timeout;

    bool await_ready() const noexcept { return race->settled; }
    void await_suspend(std::coroutine_handle<> handle)
    {
        race->waiting = handle;
        // The handle is stored first, so the time-out finds someone to wake. The callback shares
        // ownership of the race and does not refer to this awaiter, which dies with the
        // coroutine's frame.
        timer.start(timeout, [race = race] { race->settle(true, QString()); });
    }
    void await_resume() const noexcept {}
};

// The media backend's microphone recorder, the app's configuration and table-top setting, and the private
// temporary folder.
class AppAudioServiceParts : public AudioServiceParts
{
public:
    AppAudioServiceParts(TabletopModeNotifier &tabletop, AppConfigService &config)
        : m_tabletop(&tabletop)
        , m_config(&config)
    {
    }
    std::unique_ptr<MicRecorder> makeRecorder() override
    {
        return std::make_unique<CaptureRecorder>(m_runner, makeMicrophoneCapture, audioInputDevices);
    }
    QString temporaryFolder() const override { return AppFolders::standard().temporaryFolder(); }
    bool tabletopMode() const override { return m_tabletop ? m_tabletop->enabled() : true; }
    AppConfig appConfig() const override { return m_config ? m_config->current() : AppConfig::defaults(); }

private:
    // Either object may be destroyed before this one; tabletopMode() then answers true and
    // appConfig() gives the defaults.
    QPointer<TabletopModeNotifier> m_tabletop;
    QPointer<AppConfigService> m_config;
    std::shared_ptr<const FfmpegRunner> m_runner = std::make_shared<const FfmpegRunner>();
};

} // namespace

AudioService::AudioService(std::unique_ptr<AudioServiceParts> parts, MacMeetingAudio &meeting,
                           std::chrono::milliseconds stopTimeout, QObject *parent)
    : QObject(parent)
    , m_parts(std::move(parts))
    , m_meeting(meeting)
    , m_stopTimeout(stopTimeout)
{
    // The same recorder serves one part after another; stopMic() replaces it only when a stop
    // times out.
    m_recorder = m_parts->makeRecorder();
    m_amplitudeTimer = m_parts->makeTimer();
    m_watchdogTimer = m_parts->makeTimer();
    m_stopTimer = m_parts->makeTimer();
    m_settleTimer = m_parts->makeTimer();
}

AudioService::~AudioService() = default;

QString AudioService::newTakePath(const QDir &folder)
{
    // Two parts cut within one millisecond (or after the clock stepped back) would share a name: a take's name
    // is never one given before, nor one of a file left there.
    qint64 ms = std::max(m_parts->nowMs(), m_lastTakeMs + 1);
    // With the last take at 1000 and the clock back at 998, the search starts at 1001, and moves
    // to 1002 if rec_1001.m4a exists.
    QString path;
    while (QFileInfo::exists(path = folder.filePath(QStringLiteral("rec_%1.m4a").arg(ms)))) {
        ++ms;
    }
    m_lastTakeMs = ms;
    return path;
}

// The table-top mode was fixed when the take started, so its parts share it, whereas the
// configuration is read afresh for each part.
RecorderConfig AudioService::takeConfig() const
{
    return RecorderConfig::forTake(m_parts->appConfig(), m_tabletopMode);
}

// Settles the permission first, then names the file, starts the microphone and, except for a
// microphone check, the meeting capture. A call during a running take does nothing. A refused
// permission throws before any file is named.
QCoro::Task<void> AudioService::startRecording(bool forMicCheck)
{
    if (m_isRecording) {
        co_return;
    }
    QPointer<AudioService> self(this);
    m_tabletopMode = m_parts->tabletopMode();
    bool granted = co_await m_recorder->hasPermission(false);
    if (!self) {
        co_return;
    }
    if (!granted) {
        granted = co_await m_recorder->hasPermission(true);
        if (!self) {
            co_return;
        }
    }
    if (!granted) {
        throw MicPermissionDeniedException(micPermanentlyDenied());
    }
    const QString folder = m_parts->temporaryFolder();
    m_currentPath = newTakePath(folder);
    m_recorder->start(takeConfig(), *m_currentPath);
    if (!forMicCheck) {
        co_await m_meeting.start(folder);
        if (!self) {
            co_return;
        }
    }
    // Raised only after both captures were started, so an exception above leaves the service not
    // recording.
    m_isRecording = true;
    m_isPaused = false;
    startAmplitudePolling();
    startCaptureWatchdog();
}

// Gives the bytes of the finished take, or empty bytes when the service was destroyed meanwhile or
// no file is found.
QCoro::Task<QByteArray> AudioService::stopRecording()
{
    QPointer<AudioService> self(this);
    // The timers and the flag go down before the first await, so that no tick samples a recorder
    // that is being stopped.
    stopAmplitudePolling();
    stopCaptureWatchdog();
    m_isRecording = false;
    std::optional<QString> path = co_await stopMic();
    if (!self) {
        co_return QByteArray();
    }
    m_recorder->release(); // the take is over: the input closes
    if (!path) {
        // A recorder that stopped without naming a file may still have written one, so the path
        // given at the start is tried; its existence is checked below.
        path = m_currentPath;
    }
    // Asked also after a microphone check, which started no meeting capture.
    const std::optional<MeetingCapture> meeting = co_await m_meeting.stop();
    if (!self || !path || !QFileInfo::exists(*path)) {
        co_return QByteArray();
    }
    co_return co_await withMeetingAudio(*path, meeting);
}

// Stops the recorder and gives the path it reported, nothing if it reported an empty one, or the
// current take's path if the stop timed out.
QCoro::Task<std::optional<QString>> AudioService::stopMic()
{
    QPointer<AudioService> self(this);
    auto race = std::make_shared<StopRace>();
    MicRecorder *recorder = m_recorder.get();
    // Connected before stop(), because a recorder may emit stopped() from within that call and the
    // signal would be missed.
    const QMetaObject::Connection connection = connect(
        recorder, &MicRecorder::stopped, this, [race](const QString &path) { race->settle(false, path); });
    recorder->stop();
    // A named awaiter: this compiler destroys a braced temporary awaiter twice.
    StopRaceWait wait{race, *m_stopTimer, m_stopTimeout};
    co_await wait;
    // The recorder is used again for the next part, so the connection must not stay. This needs
    // only the local handle and may run before the check of self.
    QObject::disconnect(connection);
    if (!self) {
        co_return std::nullopt;
    }
    m_stopTimer->cancel();
    if (race->timedOut) {
        logLine(audioServiceLogTag, QStringLiteral("microphone stop timed out — keeping the file as written"));
        // A recorder that did not answer in time is not used again; a new one takes its place so
        // that a next part can start.
        std::unique_ptr<MicRecorder> stuck = std::exchange(m_recorder, m_parts->makeRecorder());
        stuck->release();
        // The two release() calls differ: the one above belongs to the recorder, this one to the
        // unique_ptr. It gives up ownership so that the event loop deletes the object later.
        stuck.release()->deleteLater();
        co_return m_currentPath;
    }
    if (race->path.isEmpty()) {
        co_return std::nullopt;
    }
    co_return race->path;
}

// Gives the take's bytes, with the meeting audio mixed in when there is any, and removes the files
// it read. If the service disappears during the first read, the files stay.
QCoro::Task<QByteArray> AudioService::withMeetingAudio(QString path, std::optional<MeetingCapture> meeting)
{
    QPointer<AudioService> self(this);
    // Read before mixing, so the microphone's own audio is still returned when the mixed file
    // cannot be opened.
    QByteArray bytes = co_await readFinalizedFile(path);
    if (!self) {
        co_return bytes;
    }
    if (meeting) {
        const QString mixed = co_await m_meeting.mixInto(path, *meeting);
        // Getting the same path back means there is no separate mixed file, and the bytes already
        // read stand.
        if (mixed != path) {
            QFile file(mixed);
            if (file.open(QIODevice::ReadOnly)) {
                bytes = file.readAll();
            }
        }
        // When mixed equals path this removes the take itself, which is why the next removal tests
        // for existence again.
        if (QFileInfo::exists(mixed)) {
            QFile::remove(mixed);
        }
    }
    if (QFileInfo::exists(path)) {
        QFile::remove(path);
    }
    co_return bytes;
}

// Waits until two successive checks find the same size above zero, or the checks run out, then
// reads what is there. Sizes of 4096, 9000 and 9000 end the wait at the third check, if that many
// are allowed. An empty file never counts as settled.
QCoro::Task<QByteArray> AudioService::readFinalizedFile(QString path)
{
    QPointer<AudioService> self(this);
    qint64 previous = -1;
    for (int read = 0; read < kSettleReads; ++read) {
        const qint64 length = QFileInfo(path).size();
        if (length > 0 && length == previous) {
            break;
        }
        previous = length;
        TimerWait wait = waitOn(*m_settleTimer, kSettleInterval);
        co_await wait;
        if (!self) {
            co_return QByteArray();
        }
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        co_return QByteArray();
    }
    co_return file.readAll();
}

// Ends the current part, returns its bytes and starts the next one. m_isRecording stays true
// throughout unless the new part cannot start.
QCoro::Task<QByteArray> AudioService::stopAndRestart()
{
    QPointer<AudioService> self(this);
    stopAmplitudePolling();
    const std::optional<QString> path = co_await stopMic();
    if (!self) {
        co_return QByteArray();
    }
    const std::optional<MeetingCapture> meeting = co_await m_meeting.stop();
    if (!self) {
        co_return QByteArray();
    }
    QByteArray bytes;
    // There is no fallback to m_currentPath here, unlike in stopRecording(): without a reported
    // path the part comes back empty and the next one still starts.
    if (path && QFileInfo::exists(*path)) {
        bytes = co_await withMeetingAudio(*path, meeting);
        if (!self) {
            co_return bytes;
        }
    }

    // The try covers only the naming of the file and the microphone start. An exception from the
    // meeting capture below is not turned into a RecorderRestartError.
    std::exception_ptr failure;
    QString folder;
    try {
        folder = m_parts->temporaryFolder();
        m_currentPath = newTakePath(folder);
        m_recorder->start(takeConfig(), *m_currentPath);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        // Always, whatever the take was started for.
        co_await m_meeting.start(folder);
        if (!self) {
            co_return bytes;
        }
        startAmplitudePolling();
        startCaptureWatchdog();
        co_return bytes;
    }
    // The finished part is kept: it goes back to the caller inside the error.
    m_isRecording = false;
    // The level poll was already stopped at the top, so neither repeating timer runs when the
    // error reaches the caller.
    stopCaptureWatchdog();
    const QString reason = safeErrorText(failure);
    logLine(audioServiceLogTag, QStringLiteral("restart failed, the take is stopped: ") + reason);
    throw RecorderRestartError(bytes, failure, "the next part could not start: " + reason.toStdString());
}

QCoro::Task<void> AudioService::pauseRecording()
{
    // Set before the await, so a watchdog tick in the meantime does not take the pause for a
    // stall.
    m_isPaused = true;
    m_recorder->pause();
    co_await m_meeting.pause();
}

QCoro::Task<void> AudioService::resumeRecording()
{
    QPointer<AudioService> self(this);
    m_recorder->resume();
    co_await m_meeting.resume();
    if (!self) {
        co_return;
    }
    // The watchdog starts over with no baseline. m_isPaused is cleared last, so ticks are skipped
    // until these values are ready.
    m_lastCaptureLength = -1;
    m_noGrowthChecks = 0;
    m_captureStalled = false;
    m_isPaused = false;
}

QCoro::Task<double> AudioService::getAmplitude()
{
    // Taking the level resets the recorder's peak. While the poll runs it takes the peak every 50 ms, so a
    // second reader taking it as well would see only what arrived since the poll, and speech would read as
    // quieter than it is; that reader gets the poll's last reading instead.
    if (m_amplitudePolling && m_lastSampledLevel) {
        co_return *m_lastSampledLevel;
    }
    // Also reached while the poll runs but has not yet taken its first reading.
    co_return m_recorder->takeLevelDbfs();
}

QCoro::Task<InputRouteInfo> AudioService::inputRoute()
{
    co_return InputRouteInfo{InputRouteKind::unknown};
}

void AudioService::startAmplitudePolling()
{
    m_amplitudePolling = true;
    // Otherwise getAmplitude() could answer with a level from the previous part.
    m_lastSampledLevel.reset();
    m_amplitudeTimer->start(kAmplitudeInterval, [this] { onAmplitudeTick(); });
}

void AudioService::stopAmplitudePolling()
{
    m_amplitudePolling = false;
    m_lastSampledLevel.reset();
    m_amplitudeTimer->cancel();
}

void AudioService::onAmplitudeTick()
{
    // Armed again first: a listener may stop the poll.
    m_amplitudeTimer->start(kAmplitudeInterval, [this] { onAmplitudeTick(); });
    if (m_isRecording) {
        // Stored before the signal, so a listener that calls getAmplitude() gets this same
        // reading.
        m_lastSampledLevel = m_recorder->takeLevelDbfs();
        Q_EMIT amplitudeSampled(*m_lastSampledLevel);
    }
}

void AudioService::startCaptureWatchdog()
{
    // -1 stands for no baseline yet: the first check only records the count and cannot report a
    // stall.
    m_lastCaptureLength = -1;
    m_noGrowthChecks = 0;
    m_captureStalled = false;
    m_watchdogTimer->cancel();
    m_watchdogRunning = true;
    m_watchdogTimer->start(kWatchdogInterval, [this] { onWatchdogTick(); });
}

void AudioService::stopCaptureWatchdog()
{
    m_watchdogRunning = false;
    m_watchdogTimer->cancel();
}

void AudioService::onWatchdogTick()
{
    m_watchdogTimer->start(kWatchdogInterval, [this] { onWatchdogTick(); });
    // The timer is already armed again, so checking goes on after a pause. Once a stall is
    // reported, m_captureStalled keeps it from being reported again until a resume or a new start
    // clears it.
    if (!m_isRecording || m_isPaused || m_captureStalled) {
        return;
    }
    // The audio that reached the encoder, not the file: the encoder's muxer may keep the file at its header
    // for as long as it buffers, while the take is sound.
    const qint64 taken = m_recorder->audioBytesTaken();
    // Counts of 5000, 8000, 8000 and 8000 give a baseline, growth, a first miss and then the
    // stall. A capture that delivers nothing, 0 three times, is reported at the third check. A
    // lower count does not replace the baseline, so it must pass the old value to count as growth.
    if (m_lastCaptureLength == -1 || taken > m_lastCaptureLength) {
        m_lastCaptureLength = taken;
        m_noGrowthChecks = 0;
        return;
    }
    // A count that fell counts as one that did not grow.
    if (++m_noGrowthChecks >= 2) {
        m_captureStalled = true;
        logLine(audioServiceLogTag, QStringLiteral("capture stalled: no audio reached the encoder since the last two checks"));
        Q_EMIT captureStallDetected();
    }
}

// Maps -50 dBFS to 0 and -10 dBFS to 1 in a straight line; -30 gives 0.5, and levels outside are
// held at the ends.
double normalizeAmplitudeForWaveform(double dbfs)
{
    return std::clamp((dbfs + 50.0) / 40.0, 0.0, 1.0);
}

// The parts receive the notifier and the configuration service themselves, not their values, so
// each take uses the settings in force when it starts.
const Provider<AudioService> audioServiceProvider{"audioServiceProvider", [](ProviderScope &scope) {
    TabletopModeNotifier &tabletop = scope.read(tabletopModeProvider);
    AppConfigService &config = scope.read(appConfigServiceProvider);
    auto parts = std::make_unique<AppAudioServiceParts>(tabletop, config);
    return std::make_unique<AudioService>(std::move(parts), scope.read(macMeetingAudioProvider));
}};

} // namespace corvella
