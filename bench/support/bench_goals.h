#pragma once

// Goal rows of the benchmarks. Every benchmark program ends by printing one line per goal it measures, our
// figure beside its anchor measured in the same run; scripts/bench.sh collects those lines from every program
// into one table and one JSON file. The line format is described in bench/README.md.

#include <benchmark/benchmark.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace corvella::bench {

// What a row is held to: our figure at most `limit` times the anchor's, at most `limit` in the row's unit, or
// (for a rate, where more is better) at least `limit` in the row's unit.
struct Goal
{
    enum class Kind { ratio, value, valueAtLeast };
    Kind kind = Kind::ratio;
    double limit = 1.5;

    static Goal ratioAtMost(double limit) { return Goal{Kind::ratio, limit}; }
    static Goal valueAtMost(double limit) { return Goal{Kind::value, limit}; }
    static Goal valueAtLeast(double limit) { return Goal{Kind::valueAtLeast, limit}; }
};

struct GoalRow
{
    // What is measured, in a few words.
    std::string measured;
    double ours = 0;
    double anchor = 0;
    std::string unit;
    Goal goal;
};

// True when the row's figures meet its goal.
bool goalMet(const GoalRow &row);

// Prints the row's line on standard output; returns goalMet(row).
bool reportGoal(const GoalRow &row);

// The row when both figures were measured. When one was not, a whole run prints the row as "missing" and its
// program ends with a failure (goalsExitCode), so that a broken measurement cannot leave the table silently
// shorter; a run that picks some benchmarks (--benchmark_filter) leaves such a row out.
void reportGoal(const std::string &measured, std::optional<double> ours, std::optional<double> anchor,
                const std::string &unit, Goal goal);

// Whether the run picks some benchmarks only, so that rows of the others are left out rather than missing.
void setPartialRun(bool partial);

// 0 when every row a program reported was measured, else 1.
int goalsExitCode();

// Keeps what every benchmark measured while printing the usual console table.
class RecordingReporter : public benchmark::ConsoleReporter
{
public:
    using ConsoleReporter::ConsoleReporter;
    void ReportRuns(const std::vector<Run> &runs) override;

    // Wall-clock seconds per iteration of the benchmark named `name` (or `name` followed by "/" and its
    // arguments or options), the median over repetitions, multiplied by `scale` (1000 for milliseconds, or
    // a per-item unit); none when it did not run, or failed.
    std::optional<double> timePerIteration(const std::string &name, double scale) const;
    std::optional<double> msPerIteration(const std::string &name) const { return timePerIteration(name, 1000); }
    // A counter the benchmark set, from its last repetition.
    std::optional<double> counter(const std::string &name, const std::string &counterName) const;

    // Names of the benchmarks that ended with an error.
    const std::vector<std::string> &failed() const { return m_failed; }

    // Prints the machine's context the first time only: a program run in rounds reports it once a round.
    bool ReportContext(const Context &context) override;

private:
    std::vector<const Run *> runsOf(const std::string &name) const;
    std::vector<Run> m_runs;
    std::vector<std::string> m_failed;
    bool m_contextReported = false;
};

// Runs the benchmarks the command line selects (the usual Google Benchmark flags), then hands what they
// measured to `goals`, which reports the rows. Returns the program's exit code: non-zero when a benchmark ended
// with an error or a row could not be measured.
int runWithGoals(int argc, char **argv, const std::function<void(const RecordingReporter &)> &goals);

// The same, with the repetitions of the benchmarks interleaved at random: for benchmarks that run one outside
// program's work each, on a processor the machine shares, so that a change in the machine's load between two
// series falls on both sides alike rather than on one.
int runInterleavedWithGoals(int argc, char **argv, const std::function<void(const RecordingReporter &)> &goals);

// How runInRoundsWithGoals runs a program's benchmarks.
struct Rounds
{
    // Every round runs each benchmark the command line selects once, the benchmarks in a new random order; the
    // figures compared are the medians over the rounds.
    int count = 5;
    // Runs once before the first round, untimed: each side's work done once, so that what a first run pays
    // alone (libraries and files read from disk, caches filled, bindings compiled) falls on neither side.
    std::function<void()> warmUp;
};

// The same, in rounds: for sides whose figures move with the machine's load. A shuffle of all repetitions
// (runInterleavedWithGoals) still leaves it to chance how they spread, and may put most of one side's runs
// before the other's; in rounds, each side runs once in every stretch of the run, so a change in the load
// falls on both alike, round by round, and fewer runs give a stable median. The benchmarks declare no
// repetitions of their own (or one).
int runInRoundsWithGoals(int argc, char **argv, const Rounds &rounds,
                         const std::function<void(const RecordingReporter &)> &goals);

// Reports the row when both figures were measured, as a ratio goal.
void reportRatioGoal(const std::string &measured, std::optional<double> ours, std::optional<double> anchor,
                     const std::string &unit, double limit);

} // namespace corvella::bench
