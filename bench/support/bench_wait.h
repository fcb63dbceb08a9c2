#pragma once

// Waiting in a benchmark that drives an event loop, and timing iterations that each measure one thing.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

namespace corvella::bench {

// Runs the event loop until the condition holds or the time is up; true when it held. The loop sleeps
// between events (a 1 ms tick wakes it to look again) rather than spinning: a stand-in backend, another
// program or the client's network thread on the benchmark's processors would lose their time to a spin.
template<class Condition>
bool waitUntil(Condition condition, int ms)
{
    QDeadlineTimer deadline(ms);
    QTimer tick;
    tick.start(1);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// A benchmark of manual time whose every iteration is one measure in milliseconds: none ends it with
// `failure`. One that cannot run at all is skipped with `notReady` (empty: it can).
template<class Measure>
void timeEachIteration(benchmark::State &state, const std::string &notReady, Measure measure, const char *failure)
{
    if (!notReady.empty()) {
        state.SkipWithError(notReady.c_str());
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        const std::optional<double> ms = measure();
        state.ResumeTiming();
        if (!ms) {
            state.SkipWithError(failure);
            return;
        }
        state.SetIterationTime(*ms / 1000.0);
    }
}

} // namespace corvella::bench
