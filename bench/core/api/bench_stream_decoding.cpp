// A streamed answer of about 1 MB of Burmese and English text arriving one byte at a time: every piece is
// decoded as it comes, so the time grows with the size of the stream, not with its square.
// Goal: linear; the time per MiB of the 1 MiB stream within 1.5x of the 64 KiB stream's (the anchor).
#include "core/api/api_stream.h"

#include "bench_goals.h"

#include <benchmark/benchmark.h>

using namespace corvella;

namespace {

QByteArray streamOf(qsizetype bytes)
{
    const QByteArray line = QStringLiteral("မြန်မာစာ စာကြောင်း and an English line 😀\n").toUtf8();
    QByteArray all;
    all.reserve(bytes + line.size());
    while (all.size() < bytes)
        all += line;
    return all;
}

void BM_DecodeOneBytePieces(benchmark::State &state)
{
    const QByteArray bytes = streamOf(state.range(0));
    qsizetype characters = 0;
    for (auto _ : state) {
        Utf8StreamDecoder decoder;
        characters = 0;
        for (qsizetype i = 0; i < bytes.size(); ++i)
            characters += decoder.decode(bytes.mid(i, 1)).size();
        characters += decoder.finish().size();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
    state.counters["chars"] = double(characters);
}
constexpr int kSmall = 64 * 1024;
constexpr int kLarge = 1024 * 1024;
BENCHMARK(BM_DecodeOneBytePieces)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);

std::optional<double> msPerMiB(const bench::RecordingReporter &times, int bytes)
{
    return times.timePerIteration("BM_DecodeOneBytePieces/" + std::to_string(bytes), 1000 * (1024.0 * 1024.0 / bytes));
}

} // namespace

int main(int argc, char **argv)
{
    return bench::runWithGoals(argc, argv, [](const bench::RecordingReporter &times) {
        bench::reportRatioGoal("Stream decoding in 1-byte pieces, per MiB: 1 MiB stream vs 64 KiB stream (linear)",
                               msPerMiB(times, kLarge), msPerMiB(times, kSmall), "ms/MiB", 1.5);
    });
}
