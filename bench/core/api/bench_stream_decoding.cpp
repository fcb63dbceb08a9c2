// A streamed answer of about 1 MB of Burmese and English text arriving one byte at a time: every piece is
// decoded as it comes, so the time grows with the size of the stream, not with its square.
#include "core/api/api_stream.h"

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
BENCHMARK(BM_DecodeOneBytePieces)->Arg(64 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
