/*
 * Produces and measures small media files by running FFmpeg and waiting for it. The functions that
 * make audio put together input and filter arguments and hand them to `make`, the one place that
 * writes through FFmpeg and logs a failure. Speech at a given loudness takes two runs, one to
 * measure the sample and one to scale it. Failures come back as false, an empty value or none, so
 * the calling test decides whether to fail or skip.
 */
#include "audio_fixtures.h"

#include "ffmpeg/ffmpeg_files.h"
#include "ffmpeg/ffmpeg_runner.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>

namespace audio_fixtures {

using namespace corvella;

bool ffmpegAvailable()
{
    return FfmpegRunner().isAvailable();
}

// The output path must not be among the arguments, as it travels in the request. Any codec options
// have to come after the inputs, because FFmpeg applies options to the file that follows them.
bool make(const QString &path, const QStringList &arguments)
{
    FfmpegRequest request;
    request.id = QStringLiteral("fixture");
    request.arguments = arguments;
    request.output = FfmpegOutput::WorkFile;
    request.outputPath = path;
    const FfmpegResult result = FfmpegRunner().runHere(request);
    // FFmpeg reports its errors last, so the end of the log is the part worth showing.
    if (!result.completed())
        qWarning("fixture %s: %s\n%s", qPrintable(path), qPrintable(result.describe()), qPrintable(result.log.right(2000)));
    return result.completed();
}

namespace {

// Output options to append after the inputs. For any other extension the list is empty and FFmpeg
// picks the codec by the extension itself.
QStringList codecFor(const QString &path)
{
    // The fixed rate matters for silence, which is generated at 16 kHz and resampled here.
    if (path.endsWith(QStringLiteral(".m4a")))
        return {QStringLiteral("-ar"), QStringLiteral("32000"), QStringLiteral("-c:a"), QStringLiteral("aac"),
                QStringLiteral("-b:a"), QStringLiteral("64k")};
    if (path.endsWith(QStringLiteral(".mp3")))
        return {QStringLiteral("-c:a"), QStringLiteral("libmp3lame"), QStringLiteral("-b:a"), QStringLiteral("64k")};
    return {};
}

// Integrated loudness in LUFS, read from the log: the `ebur128` filter prints its figures there,
// and the null output writes no file. None when the log has no such figure.
std::optional<double> loudnessOf(const QString &path)
{
    FfmpegRequest request;
    request.arguments = {QStringLiteral("-i"), *ffmpeg_files::argument(path), QStringLiteral("-af"),
                         QStringLiteral("ebur128"), QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")};
    const FfmpegResult result = FfmpegRunner().runHere(request);
    static const QRegularExpression line(QStringLiteral(R"(I:\s*(-?\d+(?:\.\d+)?)\s*LUFS)"));
    // The filter prints running values before its summary, so only the last match stands for the
    // whole file.
    std::optional<double> last;
    for (auto it = line.globalMatch(result.log); it.hasNext();)
        last = it.next().captured(1).toDouble();
    return last;
}

} // namespace

bool makeRecording(const QString &path, double seconds)
{
    // Speech-like: a voice-band tone whose level comes and goes twice a second, over a little noise.
    const QString source = QStringLiteral("sine=frequency=220:sample_rate=32000:duration=%1").arg(seconds);
    // Given the same length as the tone, because the mix runs until its longest input ends.
    const QString noise = QStringLiteral("anoisesrc=color=pink:amplitude=0.02:sample_rate=32000:duration=%1").arg(seconds);
    // A tremolo depth of 0.8 lets the tone fall to a fifth of its level without vanishing.
    // `normalize=0` adds the inputs as they are, where the mixer would otherwise scale them down.
    return make(path, QStringList{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), source,
                                  QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), noise,
                                  QStringLiteral("-filter_complex"),
                                  QStringLiteral("[0]volume=0.5,tremolo=f=2:d=0.8[v];[v][1]amix=inputs=2:normalize=0"),
                                  QStringLiteral("-ac"), QStringLiteral("1")}
                          + codecFor(path));
}

// The silent source has no end of its own, so `-t` is what stops the run.
bool makeSilence(const QString &path, double seconds)
{
    return make(path, QStringList{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                  QStringLiteral("anullsrc=channel_layout=mono:sample_rate=16000"),
                                  QStringLiteral("-t"), QString::number(seconds)}
                          + codecFor(path));
}

// Having none is a normal outcome, which callers must handle before they use the path.
std::optional<QString> speechSample()
{
    const QString path = QStringLiteral(
        "/usr/share/pocketsphinx/test/data/librivox/sense_and_sensibility_01_austen_64kb-0870.wav");
    if (!QFileInfo::exists(path))
        return std::nullopt;
    return path;
}

// The gain is the difference between the target and the measured value: a sample at -20 LUFS and a
// target of -30 give "volume=-10.00dB". False also when the sample is missing or cannot be
// measured.
bool makeSpeechAt(const QString &path, double lufs)
{
    const std::optional<QString> sample = speechSample();
    if (!sample)
        return false;
    const std::optional<double> measured = loudnessOf(*sample);
    if (!measured)
        return false;
    // Integrated loudness moves one for one with gain, so one measurement is enough.
    return make(path, {QStringLiteral("-i"), *ffmpeg_files::argument(*sample), QStringLiteral("-af"),
                       QStringLiteral("volume=%1dB").arg(lufs - *measured, 0, 'f', 2)});
}

// An empty file and one that cannot be opened give the same result.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The old content is gone once the file is open, so a failed write does not leave it in place. The
// folder must exist already.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

std::optional<double> durationOf(const QString &path)
{
    const std::optional<QJsonObject> probe = FfmpegRunner().probeHere(path);
    if (!probe)
        return std::nullopt;
    return FfmpegRunner::durationSeconds(*probe);
}

// Goes through the streams, as the audio need not be the first. Empty both when the probe fails
// and when there is no audio.
QString audioCodecOf(const QString &path)
{
    const std::optional<QJsonObject> probe = FfmpegRunner().probeHere(path);
    if (!probe)
        return QString();
    for (const QJsonValue &stream : probe->value(QStringLiteral("streams")).toArray()) {
        if (stream.toObject().value(QStringLiteral("codec_type")).toString() == QStringLiteral("audio"))
            return stream.toObject().value(QStringLiteral("codec_name")).toString();
    }
    return QString();
}

} // namespace audio_fixtures
