#include "domain/audio/recorder/capture_recorder.h"

#include "audio/pcm_level.h"
#include "ffmpeg/ffmpeg_files.h"
#include "ffmpeg/ffmpeg_runner.h"
#include "logging/log.h"

#include <QFileInfo>

namespace corvella {

namespace {

const QString logTag = QStringLiteral("AudioService");
// Audio kept between a part's end and the next part's start; a cut takes a fraction of a second.
constexpr std::chrono::seconds maxCarryOver{30};

QString onOff(bool on)
{
    return on ? QStringLiteral("on") : QStringLiteral("off");
}

} // namespace

CaptureRecorder::CaptureRecorder(std::shared_ptr<const FfmpegRunner> runner, AudioCaptureFactory makeCapture,
                                 std::function<AudioInputDevices *()> findDevices, QObject *parent)
    : MicRecorder(parent)
    , m_runner(std::move(runner))
    , m_makeCapture(std::move(makeCapture))
    , m_findDevices(std::move(findDevices))
{
}

CaptureRecorder::~CaptureRecorder()
{
    release();
}

QCoro::Task<bool> CaptureRecorder::hasPermission(bool)
{
    co_return true;
}

QStringList CaptureRecorder::encoderArguments(const PcmFormat &input, const RecorderConfig &config)
{
    return {QStringLiteral("-f"), QStringLiteral("s16le"), QStringLiteral("-ar"), QString::number(input.sampleRate),
            QStringLiteral("-ac"), QString::number(input.channels), QStringLiteral("-i"), QStringLiteral("pipe:0"),
            QStringLiteral("-vn"), QStringLiteral("-ar"), QString::number(config.sampleRate), QStringLiteral("-ac"),
            QString::number(config.channels), QStringLiteral("-c:a"), QStringLiteral("aac"),
            QStringLiteral("-profile:a"), QStringLiteral("aac_low"), QStringLiteral("-b:a"),
            QString::number(config.bitRate), QStringLiteral("-f"), QStringLiteral("mp4")};
}

void CaptureRecorder::start(const RecorderConfig &config, const QString &path)
{
    if (m_encoder) {
        release(); // a take still running: it ends here
    }
    logLine(logTag, QStringLiteral("input processing asked for: gain control %1, echo cancellation %2, noise "
                                   "suppression %3 (this input offers none of them)")
                        .arg(onOff(config.autoGainControl), onOff(config.echoCancellation),
                             onOff(config.noiseSuppression)));
    watchDevices();
    if (!m_capture) {
        // The input went away during a cut (or this is a new take): open it again. Throws AudioCaptureError.
        openCapture();
    } else {
        // A new default input chosen while the last part ended is where this part records, in its format.
        switchInput(false);
        m_capture->resume(); // a part always starts recording, even when the last one ended paused
    }

    FfmpegRequest request;
    request.id = QStringLiteral("recorder");
    request.arguments = encoderArguments(m_capture->format(), config);
    request.output = FfmpegOutput::Direct;
    request.outputPath = path;
    request.feedsStandardInput = true;
    m_encoder = m_runner->createJob(request);
    m_path = path;
    m_bytesTaken = 0;
    m_peak = 0;
    m_paused = false;
    m_stopping = false;
    connect(m_encoder.get(), &FfmpegJob::finished, this, &CaptureRecorder::onEncoderFinished);
    m_encoder->start();
    if (m_encoder->isFinished()) {
        const QString problem = m_encoder->result().describe();
        release();
        throw std::runtime_error("the encoder did not start: " + problem.toStdString());
    }
    // What the input gave while the previous part was being completed opens this part, so consecutive parts
    // join without a gap.
    if (!m_carryOver.isEmpty() && m_carryOverFormat == m_capture->format()) {
        m_encoder->writeInput(m_carryOver);
    }
    m_carryOver.clear();
}

void CaptureRecorder::watchDevices()
{
    if (m_devices || !m_findDevices) {
        return;
    }
    // Asked for at the first take, not before: the list lives in the media module, which a start of the app
    // does not load.
    m_devices = m_findDevices();
    if (m_devices) {
        connect(m_devices, &AudioInputDevices::changed, this, [this] {
            if (m_encoder && !m_stopping && !m_paused) {
                switchInput(true);
            }
        });
    }
}

QByteArray CaptureRecorder::defaultInput() const
{
    return m_devices ? m_devices->defaultInputId() : QByteArray();
}

void CaptureRecorder::openCapture()
{
    // Kept only once it runs: an input that failed to open (no device yet) would otherwise stay behind, and
    // every later take would "resume" it and record nothing.
    std::unique_ptr<AudioCapture> opened = m_makeCapture();
    opened->start();
    attachCapture(std::move(opened));
}

void CaptureRecorder::attachCapture(std::unique_ptr<AudioCapture> capture)
{
    m_capture = std::move(capture);
    m_captureInput = defaultInput();
    connect(m_capture.get(), &AudioCapture::blockCaptured, this, &CaptureRecorder::onBlock);
    connect(m_capture.get(), &AudioCapture::ended, this, &CaptureRecorder::onInputEnded);
    connect(m_capture.get(), &AudioCapture::failed, this, [this](const QString &reason) {
        logLine(logTag, QStringLiteral("the input failed: ") + reason);
        onInputEnded();
    });
}

void CaptureRecorder::switchInput(bool sameFormat)
{
    const QByteArray wanted = defaultInput();
    if (!m_capture || wanted.isEmpty() || wanted == m_captureInput) {
        return;
    }
    std::unique_ptr<AudioCapture> next = m_makeCapture();
    try {
        next->start();
    } catch (const std::exception &error) {
        logLine(logTag, QStringLiteral("the new default input could not be opened, the take stays on its input: ")
                            + QString::fromUtf8(error.what()));
        return;
    }
    if (sameFormat && next->format() != m_capture->format()) {
        // The running encoder reads one format; the next part starts on the new input.
        next->stop();
        logLine(logTag, QStringLiteral("the new default input records another format: it is used from the next part"));
        return;
    }
    dropCapture();
    attachCapture(std::move(next));
    logLine(logTag, QStringLiteral("the take follows the new default input"));
}

void CaptureRecorder::onBlock(const PcmBlock &block)
{
    if (m_paused) {
        return;
    }
    if (m_stopping || !m_encoder) {
        // Between a part's end and the next start: kept for the next part, within a bound, since a final stop
        // is followed by release() rather than by a start.
        const qint64 limit = block.format.bytesFor(maxCarryOver);
        if (m_carryOverFormat != block.format) {
            m_carryOver.clear();
            m_carryOverFormat = block.format;
        }
        m_carryOver += block.bytes;
        if (m_carryOver.size() > limit) {
            m_carryOver.remove(0, m_carryOver.size() - limit); // both whole frames
        }
        return;
    }
    m_peak = std::max(m_peak, peakMagnitude(block.bytes));
    m_encoder->writeInput(block.bytes);
}

void CaptureRecorder::onInputEnded()
{
    // The input is gone; what was captured stays in the file. The encoder runs on with its input open, so no
    // more audio reaches it and the service's watchdog notices.
    dropCapture();
}

void CaptureRecorder::stop()
{
    if (m_stopping) {
        return;
    }
    m_stopping = true;
    // The input stays open: a chunk cut starts the next part at once, and release() closes it after a final stop.
    if (!m_encoder) {
        Q_EMIT stopped(QString());
        return;
    }
    m_encoder->closeInput();
}

void CaptureRecorder::onEncoderFinished()
{
    const FfmpegResult result = m_encoder->result();
    if (!m_stopping) {
        // Ended by itself mid-take: the watchdog sees no more audio taken in.
        logLine(logTag, QStringLiteral("the encoder ended mid-take: ") + result.describe());
        dropEncoder();
        return;
    }
    if (!result.completed()) {
        logLine(logTag, QStringLiteral("the encoder ended: ") + result.describe());
    }
    dropEncoder();
    const QString path = QFileInfo::exists(m_path) ? m_path : QString();
    m_stopping = false;
    Q_EMIT stopped(path);
}

void CaptureRecorder::pause()
{
    m_paused = true;
    if (m_capture) {
        m_capture->suspend();
    }
}

void CaptureRecorder::resume()
{
    m_paused = false;
    if (m_capture) {
        // A default chosen while paused is followed now.
        if (m_encoder && !m_stopping) {
            switchInput(true);
        }
        m_capture->resume();
    }
}

qint64 CaptureRecorder::audioBytesTaken() const
{
    return m_encoder ? m_encoder->inputBytesTaken() : m_bytesTaken;
}

double CaptureRecorder::takeLevelDbfs()
{
    const double level = magnitudeToDbfs(m_peak);
    m_peak = 0;
    return level;
}

void CaptureRecorder::release()
{
    dropCapture();
    m_carryOver.clear();
    if (m_encoder) {
        m_encoder->disconnect(this);
        m_encoder->cancel();
        dropEncoder();
    }
    m_stopping = false;
}

void CaptureRecorder::dropCapture()
{
    if (!m_capture) {
        return;
    }
    m_capture->disconnect(this);
    m_capture->stop();
    // Later: this may run inside one of the capture's own signals.
    m_capture.release()->deleteLater();
}

void CaptureRecorder::dropEncoder()
{
    if (m_encoder) {
        m_bytesTaken = m_encoder->inputBytesTaken();
        m_encoder->disconnect(this);
        // Later: this may run inside the encoder's own finished().
        m_encoder.release()->deleteLater();
    }
}

} // namespace corvella
