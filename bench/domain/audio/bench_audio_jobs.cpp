// The app's FFmpeg audio jobs beside the bare ffmpeg command doing the same work, in one run:
//   - the playback copy of a 10-minute recording (clean-up chain and MP3 encoding) through AudioEnhanceService,
//     beside `ffmpeg` with the same filter chain and encoder arguments; goal within 1.1x;
//   - the waveform peaks of a one-hour recording through WaveformCache (decode to 8 kHz PCM, 400 maxima, the
//     peaks file), beside `ffmpeg` decoding it to the same PCM; goal within 1.2x.
// The recordings are made once at the start (AAC at 32 kHz, mono, 64 kbit/s, as the recorder writes them).
// The work runs in child processes, so the figures are wall-clock times. Every side runs once on a short
// recording first, untimed; then the four take turns in rounds.
#include "domain/audio/enhance/audio_enhance_service.h"
#include "domain/audio/waveform/waveform_cache.h"

#include "audio_fixtures.h"
#include "await_task.h"
#include "bench_goals.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace corvella;

namespace {

constexpr double kEnhanceSeconds = 600;
constexpr double kPeaksSeconds = 3600;
constexpr double kWarmUpSeconds = 20;
constexpr int kRounds = 5;
const QString kNoteId = QStringLiteral("7d444840-9dc0-11d1-b245-5ffdce74fad2");

struct Media
{
    QTemporaryDir dir;
    QString tenMinutes = dir.filePath(QStringLiteral("ten_minutes.m4a"));
    QString oneHour = dir.filePath(QStringLiteral("one_hour.m4a"));
    QString warmUp = dir.filePath(QStringLiteral("warm_up.m4a"));
};
Media *media = nullptr;

// Runs the bare ffmpeg command to its end; false when it failed.
bool runBare(const QStringList &arguments)
{
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(QStringLiteral("ffmpeg"),
                  QStringList{QStringLiteral("-hide_banner"), QStringLiteral("-nostats"), QStringLiteral("-y")} + arguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QStringList bareEnhanceArguments(const QString &input, const QString &output)
{
    return QStringList{QStringLiteral("-i"), input, QStringLiteral("-af"), enhance_filters::playback}
           + mp3CodecFlags(AppConfig::defaults().uploadAudioKbps) + QStringList{output};
}

QStringList bareDecodeArguments(const QString &input, const QString &output)
{
    return QStringList{QStringLiteral("-i"), input,          QStringLiteral("-ac"), QStringLiteral("1"),
                       QStringLiteral("-ar"), QStringLiteral("8000"), QStringLiteral("-f"), QStringLiteral("s16le"),
                       output};
}

void BM_EnhanceForPlayback(benchmark::State &state)
{
    FfmpegRunner runner;
    const QString temporary = media->dir.path();
    AudioEnhanceService service(runner, [] { return AppConfig::defaults(); }, [temporary] { return temporary; });
    for (auto _ : state) {
        const std::optional<QString> output = awaitTask(service.enhanceForPlayback(media->tenMinutes, {}, kEnhanceSeconds));
        if (!output) {
            state.SkipWithError("the enhancement failed");
            return;
        }
        state.PauseTiming();
        QFile::remove(*output);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EnhanceForPlayback)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_BareEnhance(benchmark::State &state)
{
    const QString output = media->dir.filePath(QStringLiteral("bare.playback.mp3"));
    const QStringList arguments = bareEnhanceArguments(media->tenMinutes, output);
    for (auto _ : state) {
        if (!runBare(arguments)) {
            state.SkipWithError("bare ffmpeg failed");
            return;
        }
    }
    QFile::remove(output);
}
BENCHMARK(BM_BareEnhance)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_WaveformPeaks(benchmark::State &state)
{
    FfmpegRunner runner;
    QTemporaryDir documents;
    const QString documentsPath = documents.path();
    const QString temporary = media->dir.path();
    WaveformCache cache(runner, [documentsPath] { return documentsPath; }, [temporary] { return temporary; });
    for (auto _ : state) {
        const std::optional<WaveformPeaks> peaks = awaitTask(cache.getOrGenerate(media->oneHour, kNoteId));
        if (!peaks) {
            state.SkipWithError("the peaks failed");
            return;
        }
        state.PauseTiming();
        cache.invalidate(kNoteId);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WaveformPeaks)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_BareDecodeToPcm(benchmark::State &state)
{
    const QString output = media->dir.filePath(QStringLiteral("bare.pcm"));
    const QStringList arguments = bareDecodeArguments(media->oneHour, output);
    for (auto _ : state) {
        if (!runBare(arguments)) {
            state.SkipWithError("bare ffmpeg failed");
            return;
        }
    }
    QFile::remove(output);
}
BENCHMARK(BM_BareDecodeToPcm)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Each side once on the short recording: FFmpeg's libraries and filters, the encoder, the service's and the
// cache's code, read from disk and set up by a first run, before any run is timed.
void warmUp()
{
    FfmpegRunner runner;
    const QString temporary = media->dir.path();
    AudioEnhanceService service(runner, [] { return AppConfig::defaults(); }, [temporary] { return temporary; });
    if (const std::optional<QString> output = awaitTask(service.enhanceForPlayback(media->warmUp, {}, kWarmUpSeconds)))
        QFile::remove(*output);
    const QString bareMp3 = media->dir.filePath(QStringLiteral("warm.bare.mp3"));
    const QString barePcm = media->dir.filePath(QStringLiteral("warm.bare.pcm"));
    runBare(bareEnhanceArguments(media->warmUp, bareMp3));
    runBare(bareDecodeArguments(media->warmUp, barePcm));
    QFile::remove(bareMp3);
    QFile::remove(barePcm);
    QTemporaryDir documents;
    const QString documentsPath = documents.path();
    WaveformCache cache(runner, [documentsPath] { return documentsPath; }, [temporary] { return temporary; });
    awaitTask(cache.getOrGenerate(media->warmUp, kNoteId));
    cache.invalidate(kNoteId);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!audio_fixtures::ffmpegAvailable()) {
        std::fprintf(stderr, "ffmpeg and ffprobe are not installed (scripts/install-deps.sh installs them)\n");
        return 1;
    }
    Media made;
    std::fprintf(stderr, "making a 10-minute and a one-hour recording...\n");
    if (!audio_fixtures::makeRecording(made.tenMinutes, kEnhanceSeconds)
        || !audio_fixtures::makeRecording(made.oneHour, kPeaksSeconds)
        || !audio_fixtures::makeRecording(made.warmUp, kWarmUpSeconds)) {
        std::fprintf(stderr, "the recordings could not be made\n");
        return 1;
    }
    media = &made;
    // Each side is one FFmpeg process's time on processors the machine shares: in series, a change in the load
    // between two series fell on one side only.
    return bench::runInRoundsWithGoals(argc, argv, bench::Rounds{kRounds, warmUp}, [](const bench::RecordingReporter &times) {
        bench::reportRatioGoal("Playback copy of a 10-minute recording vs bare ffmpeg with the same chain",
                               times.msPerIteration("BM_EnhanceForPlayback"), times.msPerIteration("BM_BareEnhance"),
                               "ms", 1.1);
        bench::reportRatioGoal("Waveform peaks of a one-hour recording vs bare ffmpeg decode to PCM",
                               times.msPerIteration("BM_WaveformPeaks"), times.msPerIteration("BM_BareDecodeToPcm"),
                               "ms", 1.2);
    });
}
