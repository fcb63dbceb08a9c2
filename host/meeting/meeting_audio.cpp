/*
 * Captures the sound of the computer's output into a file and answers the app's start, stop,
 * pause, resume and heard calls. The stream's callback copies samples and queues them to a worker
 * thread, where the blocks object takes them; the stream, paths and times stay with this object.
 * requestStart(), probe() and retry() share start(), and a request that failed to start leaves its
 * path pending for retry(). A generation number, raised by each start() and stop(), tells a start
 * that had to wait whether it still counts.
 */
#include "host/meeting/meeting_audio.h"

#include "host/meeting/meeting_audio_blocks.h"
#include "host/meeting/meeting_audio_file.h"
#include "host/platform/sound_server.h"
#include "host_channels/host_channel.h"
#include "host_channels/host_channel_error.h"
#include "logging/log.h"
#include "preferences/preferences.h"
#include "random/secure_random.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QVariantMap>

#include <QCoroTimer>

#include <sys/stat.h>

namespace corvella {

namespace {

const QString meetingTag = QStringLiteral("MeetingAudio");
const QString allowedKey = QStringLiteral("meetingAudioAllowed");
// A start overtaken by a stop or another start while it waited for the server.
class MeetingStartOvertaken : public std::runtime_error
{
public:
    MeetingStartOvertaken() : std::runtime_error("overtaken by a later call") { }
};

// Rethrows the exception being handled to read its text, so it may only be called inside a catch
// block; with none being handled the rethrow ends the program.
QString meetingFailureText()
{
    try {
        throw;
    } catch (const std::exception &failure) {
        return QString::fromUtf8(failure.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}

bool somethingAt(const QString &path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

} // namespace

MeetingAudio::MeetingAudio(SoundServer &server, MeetingAudioFiles &files, Preferences &preferences,
                           QString privateFolder, std::function<qint64()> nowMs, QObject *parent)
    : QObject(parent)
    , m_server(server)
    , m_files(files)
    , m_preferences(preferences)
    , m_folder(std::move(privateFolder))
    , m_nowMs(std::move(nowMs))
    , m_blocks(new MeetingAudioBlocks())
{
    m_io.setObjectName(QStringLiteral("meeting-audio"));
    m_blocks->moveToThread(&m_io);
    connect(&m_io, &QThread::finished, m_blocks, &QObject::deleteLater);
    m_io.start();
}

MeetingAudio::~MeetingAudio()
{
    // Needs the worker's event loop still running, as it waits on it; the thread may quit only
    // afterwards.
    stop();
    m_io.quit();
    m_io.wait();
}

void MeetingAudio::onCapture(const std::function<void()> &step)
{
    // Waits until the worker has run the step, after everything queued there earlier, so a step
    // may capture locals by reference. Called from the worker thread itself it would deadlock.
    QMetaObject::invokeMethod(m_blocks, step, Qt::BlockingQueuedConnection);
}

void MeetingAudio::registerOn(HostChannel &channel)
{
    channel.setHandler([self = QPointer<MeetingAudio>(this)](QString method, QVariant argument) -> QCoro::Task<QVariant> {
        if (!self)
            co_return QVariant();
        QCoro::Task<QVariant> answering = self->handle(std::move(method), std::move(argument));
        co_return co_await std::move(answering);
    });
}

QCoro::Task<QVariant> MeetingAudio::handle(QString method, QVariant argument)
{
    if (method == QLatin1String("start")) {
        const QVariant path = argument.toMap().value(QStringLiteral("path"));
        // A path that is missing or no string becomes empty, which acceptedPath() refuses.
        QCoro::Task<bool> starting = requestStart(path.metaType() == QMetaType::fromType<QString>() ? path.toString() : QString());
        co_return co_await std::move(starting);
    }
    if (method == QLatin1String("stop"))
        co_return stopForMix();
    if (method == QLatin1String("pause")) {
        pause();
        co_return QVariant();
    }
    if (method == QLatin1String("resume")) {
        resume();
        co_return QVariant();
    }
    if (method == QLatin1String("heard"))
        co_return heardSound();
    throw HostChannelError(HostChannelFailure::notImplemented, method);
}

bool MeetingAudio::acceptedPath(const QString &folder, const QString &path)
{
    static const QRegularExpression name(QStringLiteral("^meeting_[0-9]+\\.caf$"));
    const QFileInfo file(path);
    // For the folder /run/a, /run/a/meeting_17.caf passes, while /run/a/../a/meeting_17.caf fails
    // as not clean and /run/a/meeting_x.caf by its name. An empty folder matches no absolute path,
    // so without a private folder every request is refused.
    if (path.isEmpty() || !file.isAbsolute() || QDir::cleanPath(path) != path || !name.match(file.fileName()).hasMatch())
        return false;
    if (QDir::cleanPath(file.path()) != QDir::cleanPath(folder))
        return false;
    return !somethingAt(path);
}

QCoro::Task<bool> MeetingAudio::requestStart(QString path)
{
    QPointer<MeetingAudio> self(this);
    stop();
    // Counted from the request, not from the first sample, so that a capture which only succeeds
    // on retry() can tell how much came before it.
    m_startedAt = m_nowMs();
    m_pausedAt.reset();
    m_pausedTotal = 0;
    m_offsetMs = 0;
    m_pendingPath.reset();
    onCapture([blocks = m_blocks] { blocks->resetSound(); });
    if (!acceptedPath(m_folder, path)) {
        logLine(meetingTag, QStringLiteral("start refused: not a new capture file of the app's private folder"));
        emit capturingChanged(false);
        co_return false;
    }
    try {
        QCoro::Task<> starting = start(path);
        co_await std::move(starting);
    } catch (const MeetingStartOvertaken &) {
        // A stop or a later start came first: this one is neither reported nor kept for a retry.
        co_return false;
    } catch (...) {
        const QString reason = meetingFailureText();
        if (!self)
            co_return false;
        logLine(meetingTag, QStringLiteral("start failed: ") + reason);
        self->m_pendingPath = path;
        emit self->capturingChanged(false);
        co_return false;
    }
    if (!self)
        co_return false;
    emit self->capturingChanged(true);
    self->m_preferences.setBool(allowedKey, true);
    co_return true;
}

QCoro::Task<> MeetingAudio::start(QString path)
{
    QPointer<MeetingAudio> self(this);
    const quint64 generation = ++m_generation;
    // A retry during a pause has to begin paused; a request has just cleared m_pausedAt and begins
    // unpaused.
    m_paused = m_pausedAt.has_value();
    QCoro::Task<OutputMonitor> finding = m_server.findOutputMonitor();
    const OutputMonitor monitor = co_await std::move(finding);
    // If this start took number 5 and a stop() came during the wait, the number is now 6 and the
    // start gives up before making a file.
    if (!self || self->m_generation != generation)
        throw MeetingStartOvertaken();
    if (monitor.rate <= 0)
        throw SoundServerError(SoundServerError::Step::format, -1);
    std::shared_ptr<MeetingAudioFile> file(m_files.create(path));
    // Set before the stream opens, so that the first block already finds its file.
    onCapture([blocks = m_blocks, file] { blocks->setFile(file); });
    std::unique_ptr<SoundStream> stream;
    try {
        MeetingAudioBlocks *blocks = m_blocks;
        const std::atomic<bool> *paused = &m_paused;
        QCoro::Task<std::unique_ptr<SoundStream>> recording = m_server.record(monitor.source, [blocks, paused](const float *samples, qsizetype frames) {
            // Judged as it arrives: a block that came during a pause stays out even when handled after it.
            if (paused->load())
                return;
            QVector<float> block(samples, samples + frames);
            QMetaObject::invokeMethod(blocks, [blocks, block] { blocks->take(block); }, Qt::QueuedConnection);
        });
        stream = co_await std::move(recording);
    } catch (...) {
        if (self)
            self->fail(file, path);
        throw;
    }
    if (!self || self->m_generation != generation) {
        // Closed before fail() releases the file, so that no further block is handed to the worker
        // meanwhile.
        stream.reset();
        if (self)
            self->fail(file, path);
        throw MeetingStartOvertaken();
    }
    // Only now do the members own the capture: until here a stop() cannot reach this stream or
    // file, so start() cleans up for itself.
    m_stream = std::move(stream);
    m_file = file;
    m_path = path;
    logLine(meetingTag, QStringLiteral("capturing at %1 Hz (monitor) → 32000 Hz file").arg(monitor.rate));
}

// Releases what a start made before it failed: nothing stays open, and no file is left at the path, so that a
// retry can make it new.
void MeetingAudio::fail(std::shared_ptr<MeetingAudioFile> file, const QString &path)
{
    onCapture([blocks = m_blocks] { blocks->setFile(nullptr); });
    file->close();
    QFile::remove(path);
}

// Also overtakes a start still waiting, through the raised number. Gives the path of the ended
// capture once; a second call, or one with nothing captured, gives none.
std::optional<QString> MeetingAudio::stop()
{
    ++m_generation;
    // Closed first: no block is handed over after this, and the drain below waits for those handed over.
    m_stream.reset();
    onCapture([blocks = m_blocks] { blocks->setFile(nullptr); });
    if (m_file)
        m_file->close();
    m_file.reset();
    return std::exchange(m_path, std::nullopt);
}

QVariant MeetingAudio::stopForMix()
{
    m_pendingPath.reset();
    m_startedAt.reset();
    const qint64 offsetMs = m_offsetMs;
    const std::optional<QString> path = stop();
    if (!path)
        return QVariant();
    return QVariantMap{{QStringLiteral("path"), *path}, {QStringLiteral("offsetMs"), offsetMs},
                       {QStringLiteral("heard"), heardSound()}};
}

void MeetingAudio::pause()
{
    m_paused = true;
    if (!m_pausedAt)
        m_pausedAt = m_nowMs();
}

void MeetingAudio::resume()
{
    m_paused = false;
    if (m_pausedAt)
        m_pausedTotal += m_nowMs() - *m_pausedAt;
    m_pausedAt.reset();
}

bool MeetingAudio::heardSound()
{
    qint64 frames = 0;
    onCapture([blocks = m_blocks, &frames] { frames = blocks->soundFrames(); });
    return frames >= kHeardFrames;
}

qint64 MeetingAudio::recordedSoFarMs() const
{
    if (!m_startedAt)
        return 0;
    const qint64 now = m_nowMs();
    const qint64 pausing = m_pausedAt ? now - *m_pausedAt : 0;
    // Started at 1000, now 61000, with 5000 of earlier pauses and the present one begun at 51000:
    // 60000 - 5000 - 10000 gives 45000 ms.
    return std::max<qint64>(0, now - *m_startedAt - m_pausedTotal - pausing);
}

// Tries a real capture for a second under a random name, then deletes it; true at once when a
// capture is already running.
QCoro::Task<bool> MeetingAudio::probe()
{
    if (m_file)
        co_return true;
    QPointer<MeetingAudio> self(this);
    const QString path = QDir(m_folder).filePath(
        QStringLiteral("meeting-audio-probe-%1.caf").arg(QString::fromLatin1(secure_random::bytes(8).toHex())));
    try {
        QCoro::Task<> starting = start(path);
        co_await std::move(starting);
    } catch (...) {
        co_return false;
    }
    co_await QCoro::sleepFor(std::chrono::seconds(1));
    if (!self)
        co_return false;
    // A recording that began meanwhile ended the trial already and keeps its own capture.
    if (self->m_path == path)
        self->stop();
    // Needed even when stop() was not called here: a stop from elsewhere closes the trial's file
    // but does not delete it.
    QFile::remove(path);
    self->m_preferences.setBool(allowedKey, true);
    co_return true;
}

QCoro::Task<> MeetingAudio::retry()
{
    if (!m_pendingPath || m_file)
        co_return;
    QPointer<MeetingAudio> self(this);
    // Taken before start() waits: with 45 s recorded so far, the new file gets an offset of 45000
    // ms, which stopForMix() reports. When start() fails, the path stays pending for another try.
    const qint64 noted = recordedSoFarMs();
    const QString path = *m_pendingPath;
    try {
        QCoro::Task<> starting = start(path);
        co_await std::move(starting);
    } catch (...) {
        co_return;
    }
    if (!self)
        co_return;
    self->m_pendingPath.reset();
    self->m_offsetMs = noted;
    emit self->capturingChanged(true);
}

} // namespace corvella
