/*
 * Turns captured PCM blocks into one dictation take: 16 kHz mono samples, a smoothed level and a
 * count of voiced blocks. Incoming values gather in m_partial until a block's worth of frames is
 * there; such a block is measured, cut down to its first channel, resampled when its rate differs,
 * and appended to m_samples. start empties the previous take and sets up the converter, and stop
 * works off the remainder. The results sit behind m_lock, while the buffers and the converter are
 * used without it and so rely on start, stop and handle sharing one thread.
 */
#include "host/dictation/dictation_recorder.h"

#include "host/dictation/dictation_error.h"
#include "host/dictation/dictation_level.h"
#include "host/platform/host_audio_module.h"
#include "logging/log.h"

#include <QtEndian>

#include <stdexcept>

namespace corvella {

DictationRecorder::DictationRecorder(AudioCaptureFactory makeCapture)
    : m_makeCapture(std::move(makeCapture))
{
}

DictationRecorder::~DictationRecorder()
{
    stop();
}

void DictationRecorder::start()
{
    // stop may append the old take's remainder to m_samples and count it, so it has to come before
    // the clearing below.
    stop();
    {
        std::lock_guard guard(m_lock);
        // Emptied, not replaced: the storage serves the next take too.
        m_samples.clear();
        m_level = 0;
        m_voicedFrames = 0;
    }
    std::unique_ptr<AudioCapture> capture = m_makeCapture ? m_makeCapture() : nullptr;
    if (!capture)
        throw DictationError(DictationError::noMicrophoneInput, QStringLiteral("No microphone input"));
    // The capture is sender and context at once, so the connection to this recorder ends when the
    // capture is destroyed.
    QObject::connect(capture.get(), &AudioCapture::blockCaptured, capture.get(),
                     [this](const PcmBlock &block) { handle(block); });
    try {
        capture->start();
    } catch (const AudioCaptureError &failure) {
        if (failure.kind() == AudioCaptureError::Kind::NoInputDevice)
            throw DictationError(DictationError::noMicrophoneInput, QStringLiteral("No microphone input"));
        throw DictationError(DictationError::microphoneWouldNotOpen, QString::fromUtf8(failure.what()));
    }
    // The format is looked at only once the capture runs. m_capture does not own it yet, so stop()
    // would not reach it and it is stopped by hand.
    if (!capture->format().isValid()) {
        capture->stop();
        throw DictationError(DictationError::noMicrophoneInput, QStringLiteral("No microphone input"));
    }
    openConverter(capture->format());
    // Handed over last: after any throw above, m_capture is still empty and running() stays false.
    m_capture = std::move(capture);
}

void DictationRecorder::stop()
{
    if (!m_capture)
        return;
    m_capture->stop();
    // The input is gone before the remainder is handled, so nothing more can join m_partial
    // meanwhile.
    m_capture.reset();
    // The last words of a take lie in the block that was still filling.
    if (!m_partial.empty() && m_format.isValid())
        handleWholeBlock(m_partial.data(), qsizetype(m_partial.size()) / m_format.channels, m_format.channels);
    m_partial.clear();
}

float DictationRecorder::level() const
{
    std::lock_guard guard(m_lock);
    return m_level;
}

qint64 DictationRecorder::voicedFrames() const
{
    std::lock_guard guard(m_lock);
    return m_voicedFrames;
}

std::vector<qint16> DictationRecorder::samples() const
{
    std::lock_guard guard(m_lock);
    return m_samples;
}

void DictationRecorder::openConverter(PcmFormat format)
{
    m_format = format;
    m_partial.clear();
    m_resampler.reset();
    // Both sizes last nearly the same time: 2048 / 48000 and 683 / 16000 are each about 42.7 ms.
    // The level's smoothing and the voiced count advance once per block, so they keep a similar
    // pace.
    m_blockFrames = format.sampleRate == kRate ? kBlockFramesAtOutputRate : kBlockFrames;
    if (format.sampleRate == kRate)
        return;
    try {
        HostAudio *audio = HostAudioModule::process().audio();
        if (!audio)
            throw std::runtime_error("the host's audio module is missing");
        m_resampler = audio->makeResamplerTo16k(format.sampleRate);
    } catch (const std::runtime_error &failure) {
        // Levels still show; the take will hold no audio and the voice check says so.
        logLine(QStringLiteral("Dictation"), QStringLiteral("no converter from %1 Hz: ").arg(format.sampleRate)
                                                 + QString::fromUtf8(failure.what()));
    }
}

void DictationRecorder::handle(const PcmBlock &block)
{
    if (!block.format.isValid())
        return;
    // When the format changes during a take, openConverter drops the values waiting in m_partial,
    // which are laid out in the old format. The samples already converted stay.
    if (block.format != m_format)
        openConverter(block.format);
    const int channels = m_format.channels;
    const qsizetype count = block.bytes.size() / 2;
    const std::size_t before = m_partial.size();
    m_partial.resize(before + std::size_t(count));
    for (qsizetype i = 0; i < count; ++i)
        m_partial[before + std::size_t(i)] = qFromLittleEndian<qint16>(block.bytes.constData() + 2 * i);
    // Counted in values, not frames: two channels at 48000 Hz need 2048 * 2 = 4096. If 5000 are
    // waiting, one block is handled and 904 stay for the next call.
    const qsizetype wholeValues = m_blockFrames * channels;
    qsizetype used = 0;
    while (qsizetype(m_partial.size()) - used >= wholeValues) {
        handleWholeBlock(m_partial.data() + used, m_blockFrames, channels);
        used += wholeValues;
    }
    m_partial.erase(m_partial.begin(), m_partial.begin() + used);
}

void DictationRecorder::handleWholeBlock(const qint16 *frames, qsizetype count, int channels)
{
    // Level and count come from the raw first channel, before any conversion.
    const double dbfs = dictation_level::firstChannelDbfs(frames, count, channels);
    const float next = dictation_level::levelForDbfs(dbfs);
    {
        std::lock_guard guard(m_lock);
        m_level = dictation_level::smoothedLevel(m_level, next);
        if (dictation_level::isVoiced(dbfs))
            ++m_voicedFrames;
    }
    m_mono.resize(std::size_t(count));
    for (qsizetype i = 0; i < count; ++i)
        m_mono[std::size_t(i)] = frames[i * channels];
    const std::vector<qint16> *out = &m_mono;
    if (m_format.sampleRate != kRate) {
        if (!m_resampler)
            return;
        // convert appends to its output, so the previous block's samples have to go first.
        m_converted.clear();
        m_resampler->convert(m_mono.data(), count, m_converted);
        out = &m_converted;
    }
    // Locked a second time rather than throughout, so that readers do not wait for the conversion.
    std::lock_guard guard(m_lock);
    m_samples.insert(m_samples.end(), out->begin(), out->end());
}

} // namespace corvella
