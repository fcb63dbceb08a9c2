/*
 * Decodes a file to raw PCM through an FFmpeg job and hands it out in blocks. Decoded bytes
 * collect in m_pending, and deliver() takes them from there, either as they arrive or, in real
 * time, as much per tick as the clock owes. Suspending and stalling are separate flags that both
 * hold delivery and bank the clock. The input ends once the decoder is done and less than one
 * frame is left.
 */
#include "audio/file_audio_capture.h"

#include "ffmpeg/ffmpeg_files.h"
#include "ffmpeg/ffmpeg_runner.h"

namespace corvella {

namespace {

// Blocks of 20 ms, as a sound server hands them out.
constexpr std::chrono::milliseconds blockDuration{20};

} // namespace

FileAudioCapture::FileAudioCapture(const FfmpegRunner &runner, QString path, Pacing pacing, PcmFormat format,
                                   QObject *parent)
    : AudioCapture(parent)
    , m_runner(runner)
    , m_path(std::move(path))
    , m_pacing(pacing)
    , m_format(format)
{
    m_tick.setInterval(blockDuration);
    m_tick.setTimerType(Qt::PreciseTimer);
    connect(&m_tick, &QTimer::timeout, this, &FileAudioCapture::onTick);
}

FileAudioCapture::~FileAudioCapture() = default;

void FileAudioCapture::start()
{
    // m_started is never cleared, so a second start() does nothing, even after stop().
    if (m_started) {
        return;
    }
    const std::optional<QString> input = ffmpeg_files::argument(m_path);
    if (!input) {
        throw AudioCaptureError(AudioCaptureError::Kind::CannotOpen, "the audio file cannot be named to FFmpeg");
    }
    FfmpegRequest request;
    request.id = QStringLiteral("file-capture");
    request.arguments = {QStringLiteral("-i"), *input, QStringLiteral("-vn"), QStringLiteral("-f"),
                         QStringLiteral("s16le"), QStringLiteral("-acodec"), QStringLiteral("pcm_s16le"),
                         QStringLiteral("-ac"), QString::number(m_format.channels), QStringLiteral("-ar"),
                         QString::number(m_format.sampleRate)};
    request.output = FfmpegOutput::StandardOutput;
    m_decoder = m_runner.createJob(request);
    connect(m_decoder.get(), &FfmpegJob::outputAvailable, this, &FileAudioCapture::onDecoded);
    connect(m_decoder.get(), &FfmpegJob::finished, this, &FileAudioCapture::onDecoderFinished);
    // Set before the job starts, so that delivering() can already hold when the first output
    // arrives.
    m_started = true;
    if (m_pacing == Pacing::RealTime) {
        m_clock.start();
        m_tick.start();
    }
    m_decoder->start();
}

void FileAudioCapture::suspend()
{
    if (!m_suspended) {
        // Must come before the flag is set: pauseClock() banks time only while delivering() is
        // still true. For the same reason a stall during a suspension banks nothing twice.
        pauseClock();
        m_suspended = true;
    }
}

void FileAudioCapture::resume()
{
    if (m_suspended) {
        m_suspended = false;
        resumeClock();
    }
}

void FileAudioCapture::setStalled(bool stalled)
{
    if (stalled == m_stalled) {
        return;
    }
    if (stalled) {
        pauseClock();
        m_stalled = true;
    } else {
        m_stalled = false;
        resumeClock();
    }
}

void FileAudioCapture::pauseClock()
{
    if (delivering() && m_clock.isValid()) {
        // Running time adds up across pauses: 300 ms before a pause and 200 ms after it make 500
        // ms of audio owed, however long the pause was.
        m_clockBankedMs += m_clock.elapsed();
        m_clock.invalidate();
    }
}

void FileAudioCapture::resumeClock()
{
    if (!delivering()) {
        return;
    }
    if (m_pacing == Pacing::RealTime) {
        m_clock.start();
    } else {
        // Without pacing no tick comes to fetch what piled up during the pause, and a finished
        // decoder sends no further output, so the backlog and a possible end are dealt with here.
        deliver(m_pending.size());
        endIfDrained();
    }
}

void FileAudioCapture::stop()
{
    if (m_stopped) {
        return;
    }
    m_stopped = true;
    m_tick.stop();
    if (m_decoder) {
        // Disconnected before the cancel, so that the cancelled job cannot reach
        // onDecoderFinished() and be reported as a failure.
        m_decoder->disconnect(this);
        m_decoder->cancel();
    }
    m_pending.clear();
}

void FileAudioCapture::endNow()
{
    if (m_stopped) {
        return;
    }
    stop();
    Q_EMIT ended();
}

void FileAudioCapture::deliver(qint64 byteCount)
{
    byteCount = std::min<qint64>(byteCount, m_pending.size());
    // Only whole frames go out: of 4099 bytes of stereo, at 4 bytes a frame, 4096 are delivered
    // and 3 stay pending.
    byteCount -= byteCount % m_format.bytesPerFrame();
    // At the default 32000 Hz mono this is 1280 bytes; the last block of a delivery may be
    // shorter.
    const qint64 blockBytes = m_format.bytesFor(blockDuration);
    // Block by block, so that a receiver that suspends, stalls or stops the capture holds what follows.
    qint64 offset = 0;
    while (offset < byteCount && delivering()) {
        const qint64 size = std::min(blockBytes, byteCount - offset);
        const QByteArray block = m_pending.mid(offset, size);
        offset += size;
        m_delivered += size;
        Q_EMIT blockCaptured(PcmBlock{block, m_format});
    }
    // A receiver that stopped the capture has already had m_pending cleared, so there is nothing
    // left to remove.
    if (!m_stopped) {
        m_pending.remove(0, offset);
    }
}

void FileAudioCapture::onDecoded(const QByteArray &bytes)
{
    m_pending += bytes;
    if (m_pacing == Pacing::AsFastAsPossible && delivering()) {
        deliver(m_pending.size());
    }
}

void FileAudioCapture::onTick()
{
    if (!delivering()) {
        return;
    }
    const qint64 elapsedMs = m_clockBankedMs + (m_clock.isValid() ? m_clock.elapsed() : 0);
    // Owed is the total due by now less what was already paced out: after 100 ms of default mono,
    // 6400 bytes are due, and with 5120 sent, 1280 remain.
    const qint64 owed = m_format.bytesFor(std::chrono::milliseconds(elapsedMs)) - m_pacedBytes;
    const qint64 before = m_pending.size();
    deliver(owed);
    // Counts what really left m_pending, not what was owed, so that a shortfall from a slow
    // decoder stays owed and is caught up on later ticks.
    m_pacedBytes += before - m_pending.size();
    endIfDrained();
}

void FileAudioCapture::onDecoderFinished()
{
    m_decoderDone = true;
    const FfmpegResult result = m_decoder->result();
    // Empty output is not treated as a failure: the capture goes on to end normally without having
    // delivered a block.
    if (!result.completed() && result.outcome != FfmpegOutcome::EmptyOutput) {
        stop();
        Q_EMIT failed(QStringLiteral("the audio file could not be decoded (%1)").arg(result.describe()));
        return;
    }
    if (m_pacing == Pacing::AsFastAsPossible && delivering()) {
        deliver(m_pending.size());
    }
    endIfDrained();
}

void FileAudioCapture::endIfDrained()
{
    // A leftover partial frame can never be delivered, so waiting for zero bytes could keep the
    // input open forever. While delivery is held the end waits too, until a resume or a later tick
    // checks again.
    if (m_decoderDone && m_pending.size() < m_format.bytesPerFrame() && delivering()) {
        stop();
        Q_EMIT ended();
    }
}

} // namespace corvella
