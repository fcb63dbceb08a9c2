/*
 * Judges whether a recording holds usable speech and prepares it for sending. The samples are cut
 * into frames and measured in decibels, and the room's level is taken from the quiet frames. A
 * series of tests then follows from the cheapest reason to reject to the finest, each relying on
 * the ones before it. Only a recording that passes the early tests has the stretches away from
 * speech silenced; the length stays the same throughout. The two encoders work on samples alone
 * and do not depend on the verdict.
 */
#include "host/dictation/voice_check.h"

#include "host/platform/host_audio_module.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace corvella::VoiceCheck {

namespace {

// A microphone whose loudest sample is this small delivered nothing at all.
constexpr int kSilentPeak = 39;
// 0.3 s, counted in frames so that adding up 0.03 s steps never moves the boundary.
constexpr qsizetype kEnoughFrames = 10;
constexpr double kVoicedFloorDbfs = -55.0;
constexpr double kAboveRoomDb = 12.0;
constexpr double kFarVoiceDbfs = -42.0;
constexpr double kSpeechBelowVoiceDb = 14.0;
// Frames kept on either side of a speech frame, so that words are not clipped at their soft ends.
constexpr qsizetype kKeptAround = 6;

// The peak is 0 for no samples and can reach 32768, one more than a qint16 holds, which is why it
// is an int.
int peakOf(const std::vector<qint16> &samples)
{
    int peak = 0;
    for (const qint16 sample : samples)
        peak = std::max(peak, std::abs(int(sample)));
    return peak;
}

void appendLittleEndian32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void appendLittleEndian16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

} // namespace

QString verdictName(Verdict verdict)
{
    switch (verdict) {
    case Verdict::speech:
        return QStringLiteral("speech");
    case Verdict::silentMic:
        return QStringLiteral("silentMic");
    case Verdict::noSpeech:
        return QStringLiteral("noSpeech");
    case Verdict::farOnly:
        return QStringLiteral("farOnly");
    }
    // A value outside the enum is named as speech.
    return QStringLiteral("speech");
}

QString Result::summary() const
{
    const QString suffix = speechConfidence ? QString::asprintf(", speech %.0f%%", *speechConfidence * 100) : QString();
    return QString::asprintf("speech %.1f s, muted %.1f s, voice %.0f dB, room %.0f dB", speechSeconds, mutedSeconds,
                             speechLevel, noiseFloor)
        + suffix;
}

std::vector<double> frameLevels(const std::vector<qint16> &samples)
{
    std::vector<double> levels;
    const qsizetype count = qsizetype(samples.size());
    // The division rounds up, because a last frame that is not full gets a level too.
    levels.reserve(std::size_t((count + kFrameSamples - 1) / kFrameSamples));
    for (qsizetype start = 0; start < count; start += kFrameSamples) {
        const qsizetype end = std::min(count, start + kFrameSamples);
        double sumOfSquares = 0;
        for (qsizetype i = start; i < end; ++i) {
            const double scaled = double(samples[std::size_t(i)]) / 32768.0;
            sumOfSquares += scaled * scaled;
        }
        // The mean is over the frame's real length, so a short last frame does not seem quieter.
        // The tiny addend keeps the logarithm finite: pure silence comes out at -120 dB, full
        // scale at about 0.
        levels.push_back(10.0 * std::log10(sumOfSquares / double(end - start) + 1e-12));
    }
    return levels;
}

// The values are taken by copy because sorting would upset the caller's frame order.
double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return kUnmeasuredDbfs;
    std::sort(values.begin(), values.end());
    const std::size_t last = values.size() - 1;
    // The index is cut down, not rounded: of ten values, 0.2 gives index 1 and 0.9 gives index 8.
    return values[std::min(last, std::size_t(fraction * double(last)))];
}

// Expects one flag per frame, in order, and returns the number of frames muted. Speech in frame 20
// alone keeps frames 14 to 26. All frames are marked before the first is silenced, since a later
// speech frame can still save an earlier one.
qsizetype muteAroundSpeech(std::vector<qint16> &samples, const std::vector<bool> &speech)
{
    const qsizetype frames = qsizetype(speech.size());
    std::vector<bool> kept(speech.size(), false);
    for (qsizetype i = 0; i < frames; ++i) {
        if (!speech[std::size_t(i)])
            continue;
        // The index is signed so that i - kKeptAround may fall below zero before it is clamped.
        for (qsizetype k = std::max<qsizetype>(0, i - kKeptAround); k <= std::min(frames - 1, i + kKeptAround); ++k)
            kept[std::size_t(k)] = true;
    }
    qsizetype muted = 0;
    for (qsizetype i = 0; i < frames; ++i) {
        if (kept[std::size_t(i)])
            continue;
        ++muted;
        // Flags beyond the end of the samples are counted as muted but have nothing to silence.
        if (i * kFrameSamples >= qsizetype(samples.size()))
            continue;
        const auto begin = samples.begin() + i * kFrameSamples;
        const auto end = samples.begin() + std::min<qsizetype>(qsizetype(samples.size()), (i + 1) * kFrameSamples);
        std::fill(begin, end, qint16(0));
    }
    return muted;
}

Result analyze(std::vector<qint16> samples)
{
    Result result;
    const int peak = peakOf(samples);
    const std::vector<double> levels = frameLevels(samples);
    // The quietest fifth stands for the room, so pauses between words set it even when most of the
    // clip is speech.
    result.noiseFloor = percentile(levels, 0.2);
    if (peak <= kSilentPeak || levels.empty()) {
        result.verdict = Verdict::silentMic;
        result.samples = std::move(samples);
        return result;
    }
    // A room at -60 dB puts the threshold at -48; a very quiet one at -75 would give -63, so the
    // floor of -55 applies.
    const double voicedAbove = std::max(kVoicedFloorDbfs, result.noiseFloor + kAboveRoomDb);
    std::vector<double> voiced;
    for (const double level : levels) {
        if (level > voicedAbove)
            voiced.push_back(level);
    }
    if (qsizetype(voiced.size()) < kEnoughFrames) {
        result.verdict = Verdict::noSpeech;
        result.samples = std::move(samples);
        return result;
    }
    // Taken over the voiced frames only, so that pauses do not lower it, and below the maximum, so
    // that a single click does not set it.
    result.speechLevel = percentile(voiced, 0.9);
    if (result.speechLevel < kFarVoiceDbfs) {
        result.verdict = Verdict::farOnly;
        result.samples = std::move(samples);
        return result;
    }
    std::vector<bool> speech(levels.size(), false);
    qsizetype speechFrames = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // This is measured from the voice, not from the room: a voice at -20 dB makes every frame
        // above -34 count as speech. The set can therefore differ from the voiced frames.
        speech[i] = levels[i] > result.speechLevel - kSpeechBelowVoiceDb;
        speechFrames += speech[i] ? 1 : 0;
    }
    // Has to run before the samples are moved into the result. A noSpeech verdict reached below
    // thus comes with muted samples, while the early returns hand them back unchanged.
    const qsizetype muted = muteAroundSpeech(samples, speech);
    result.samples = std::move(samples);
    result.speechSeconds = double(speechFrames) * kFrameSeconds;
    result.mutedSeconds = double(muted) * kFrameSeconds;
    // Without a classifier to ask, enough speech frames is the whole test.
    result.verdict = speechFrames < kEnoughFrames ? Verdict::noSpeech : Verdict::speech;
    return result;
}

std::optional<QByteArray> flac(const std::vector<qint16> &samples)
{
    HostAudio *audio = HostAudioModule::process().audio();
    // Without an audio module there is no encoder, and the answer is the same as for a failed
    // encoding.
    return audio ? audio->encodeFlac(samples) : std::nullopt;
}

QByteArray wav(const std::vector<qint16> &samples)
{
    // Two bytes per sample: 16000 samples make 32000 data bytes. The RIFF size leaves out its own
    // first 8 bytes, hence 36 + 32000, and the whole file is 32044 bytes long.
    const quint32 dataSize = quint32(samples.size() * 2);
    QByteArray out;
    out.reserve(int(44 + dataSize));
    out.append("RIFF", 4);
    appendLittleEndian32(out, 36 + dataSize);
    out.append("WAVEfmt ", 8);
    // The format block is 16 bytes long: PCM, one channel, the rate, the bytes per second, the
    // bytes per sample and the bits per sample. The order and widths are fixed by the format.
    appendLittleEndian32(out, 16);
    appendLittleEndian16(out, 1);
    appendLittleEndian16(out, 1);
    appendLittleEndian32(out, kSampleRate);
    appendLittleEndian32(out, kSampleRate * 2);
    appendLittleEndian16(out, 2);
    appendLittleEndian16(out, 16);
    out.append("data", 4);
    appendLittleEndian32(out, dataSize);
    for (const qint16 sample : samples)
        appendLittleEndian16(out, quint16(sample));
    return out;
}

} // namespace corvella::VoiceCheck
