// Laying out waveform bars for 1,000 and 100,000 peaks at the same width: the bar count is bounded by the
// width, and each peak is read once, so the time grows with the peaks only linearly.
// Goal: linear; the time per peak at 100,000 peaks within 1.5x of that at 1,000 peaks (the anchor).
#include "waveform_painter.h"

#include "bench_goals.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

using namespace corvella;

namespace {

void BM_WaveformBars(benchmark::State &state)
{
    WaveformPaintInput input;
    input.peaks.resize(state.range(0));
    for (qsizetype i = 0; i < input.peaks.size(); ++i)
        input.peaks[i] = double(i % 97) / 97;
    input.progress = 0.4;
    input.playedColor = QColor(0x36, 0xB7, 0xB9);
    input.baseColor = QColor(0x8A, 0xA0, 0xB4);
    qsizetype bars = 0;
    for (auto _ : state) {
        const QList<WaveformBar> out = waveformBars(input, QSizeF(600, 48));
        bars = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bars"] = double(bars);
    state.SetComplexityN(state.range(0));
}
constexpr int kFew = 1000;
constexpr int kMany = 100000;
BENCHMARK(BM_WaveformBars)->Arg(kFew)->Arg(kMany)->Complexity(benchmark::oN);

std::optional<double> nsPerPeak(const bench::RecordingReporter &times, int peaks)
{
    return times.timePerIteration("BM_WaveformBars/" + std::to_string(peaks), 1e9 / peaks);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    return bench::runWithGoals(argc, argv, [](const bench::RecordingReporter &times) {
        bench::reportRatioGoal("Waveform bars at 600 px, per peak: 100,000 peaks vs 1,000 peaks (linear)",
                               nsPerPeak(times, kMany), nsPerPeak(times, kFew), "ns/peak", 1.5);
    });
}
