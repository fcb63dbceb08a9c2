// Joining an hour-long take: 20 parts of three minutes, as the recorder codes them (AAC in MP4, 32 kHz mono,
// 64 kbit/s), made once at the start of the run.
// Goal: ChunkJoiner.join, which also writes the list, checks the parts' coding, publishes the work file and reads
// the result into memory, within 1.1x of a bare "ffmpeg -f concat -safe 0 -i <list> -c copy" of the same parts.
#include "domain/audio/chunks/chunk_joiner.h"
#include "ffmpeg/ffmpeg_files.h"
#include "ffmpeg/ffmpeg_runner.h"

#include "await_task.h"
#include "bench_goals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include <unistd.h>

using namespace corvella;

namespace {

constexpr int kParts = 20;

struct Take
{
    QTemporaryDir dir;
    QStringList parts;
    QString list;
    QString bareOutput;
};

Take *makeTake()
{
    auto take = std::make_unique<Take>();
    const QDir session(take->dir.path());
    const QString first = session.filePath(QStringLiteral("chunk_000.m4a"));
    FfmpegRequest request;
    request.id = QStringLiteral("bench-part");
    request.arguments = {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                         QStringLiteral("sine=frequency=440:sample_rate=32000:duration=180"), QStringLiteral("-ac"),
                         QStringLiteral("1"), QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-b:a"),
                         QStringLiteral("64k")};
    request.output = FfmpegOutput::WorkFile;
    request.outputPath = first;
    if (!FfmpegRunner().runHere(request).completed()) {
        return nullptr;
    }
    take->parts.append(first);
    for (int i = 1; i < kParts; ++i) {
        const QString part = session.filePath(QStringLiteral("chunk_%1.m4a").arg(i, 3, 10, QLatin1Char('0')));
        if (!QFile::copy(first, part)) {
            return nullptr;
        }
        take->parts.append(part);
    }
    // The bare run reads the same list the joiner writes, from a folder of its own.
    QStringList names;
    for (const QString &part : take->parts) {
        names.append(*ffmpeg_files::argument(part));
    }
    QDir().mkpath(session.filePath(QStringLiteral("bare")));
    take->list = session.filePath(QStringLiteral("bare/list.txt"));
    take->bareOutput = session.filePath(QStringLiteral("bare/out.m4a"));
    QFile list(take->list);
    if (!list.open(QIODevice::WriteOnly) || list.write(*ChunkJoiner::joinList(names)) < 0) {
        return nullptr;
    }
    return take.release();
}

// Starts a timed run with nothing of an earlier run still being written to disk. Otherwise each run pays for the
// write-back of the one before, in its own file operations, which are not the same on the two sides: FFmpeg
// truncating its earlier output, or the joiner's list and renames waiting on the file system's journal.
// A join at the end of a take starts with no such backlog.
void settleDisk(benchmark::State &state)
{
    state.PauseTiming();
    ::sync();
    state.ResumeTiming();
}

Take *take()
{
    // Held to the end of the program, so that its folder with the parts goes away at exit.
    static const std::unique_ptr<Take> made(makeTake());
    return made.get();
}

void BM_ChunkJoinerOneHour(benchmark::State &state)
{
    if (!take()) {
        state.SkipWithError("the parts could not be made (is ffmpeg installed?)");
        return;
    }
    const ChunkJoiner joiner;
    for (auto _ : state) {
        settleDisk(state);
        const std::optional<QByteArray> joined = awaitTask(joiner.join(take()->parts));
        if (!joined) {
            state.SkipWithError("the join failed");
            return;
        }
        benchmark::DoNotOptimize(joined->size());
    }
}
BENCHMARK(BM_ChunkJoinerOneHour)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9)->UseRealTime();

void BM_BareConcatCopyOneHour(benchmark::State &state)
{
    if (!take()) {
        state.SkipWithError("the parts could not be made (is ffmpeg installed?)");
        return;
    }
    for (auto _ : state) {
        settleDisk(state);
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                      QStringLiteral("-f"), QStringLiteral("concat"), QStringLiteral("-safe"), QStringLiteral("0"),
                      QStringLiteral("-i"), take()->list, QStringLiteral("-c"), QStringLiteral("copy"),
                      take()->bareOutput});
        if (!ffmpeg.waitForFinished(-1) || ffmpeg.exitCode() != 0) {
            state.SkipWithError("the bare join failed");
            return;
        }
    }
}
BENCHMARK(BM_BareConcatCopyOneHour)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Both sides are bound by one FFmpeg process's time on a processor the machine shares: run one after the other,
    // a change in the machine's load between the two series lands on one side only. Interleaved, it falls on both.
    return bench::runInterleavedWithGoals(argc, argv, [](const bench::RecordingReporter &runs) {
        bench::reportRatioGoal("join of 20 three-minute parts (one hour) vs a bare ffmpeg concat copy",
                               runs.msPerIteration("BM_ChunkJoinerOneHour"),
                               runs.msPerIteration("BM_BareConcatCopyOneHour"), "ms", 1.1);
    });
}
