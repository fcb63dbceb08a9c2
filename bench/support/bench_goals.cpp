/*
 * Collects what Google Benchmark measured, prints it as tab-separated goal rows and settles the
 * program's exit code. RecordingReporter stores the runs as they are reported; once the benchmarks
 * are done, the caller's `goals` function looks figures up by benchmark name and hands them to
 * reportGoal or reportRatioGoal. Two flags link the steps: g_partialRun must be set before rows
 * are reported, and g_missing is read by goalsExitCode afterwards. A missed goal shows in its row
 * only, while an unmeasured row in a full run or a failed benchmark makes the exit code 1.
 */
#include "bench_goals.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unistd.h>

namespace corvella::bench {

namespace {

// Tabs and line breaks separate the fields and the rows.
std::string oneField(std::string text)
{
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return text;
}

// Four significant digits, without an exponent for large figures.
std::string number(double value, const char *format = "%.4g")
{
    char buffer[64];
    // From 1000 up the given format gives way to whole numbers: 12345 prints as "12345", where
    // "%.4g" would give an exponent.
    std::snprintf(buffer, sizeof buffer, std::fabs(value) >= 1000 ? "%.0f" : format, value);
    return buffer;
}

// Matches the benchmark itself and its variants with arguments, which follow a slash: "Draw" finds
// "Draw" and "Draw/1000" but not "DrawAll/1000".
bool named(const std::string &runName, const std::string &name)
{
    return runName == name || (runName.size() > name.size() && runName.compare(0, name.size(), name) == 0
                                  && runName[name.size()] == '/');
}

bool g_partialRun = false;
bool g_missing = false;

std::string goalText(const Goal &goal, const std::string &unit)
{
    switch (goal.kind) {
    case Goal::Kind::ratio:
        return "<= " + number(goal.limit) + "x";
    case Goal::Kind::value:
        return "<= " + number(goal.limit) + " " + unit;
    case Goal::Kind::valueAtLeast:
        return ">= " + number(goal.limit) + " " + unit;
    }
    return {};
}

} // namespace

// Only a ratio goal looks at the anchor: 30 against an anchor of 20 is 1.5 and meets a limit of
// 1.5. An anchor of zero or less counts as missed, which also avoids the division.
bool goalMet(const GoalRow &row)
{
    if (row.goal.kind == Goal::Kind::value)
        return row.ours <= row.goal.limit;
    if (row.goal.kind == Goal::Kind::valueAtLeast)
        return row.ours >= row.goal.limit;
    return row.anchor > 0 && row.ours / row.anchor <= row.goal.limit;
}

bool reportGoal(const GoalRow &row)
{
    const bool met = goalMet(row);
    const std::string ratio = row.anchor > 0 ? number(row.ours / row.anchor, "%.3f") : std::string("-");
    const std::string goal = goalText(row.goal, row.unit);
    std::printf("corvella-goal\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n", oneField(row.measured).c_str(), number(row.ours).c_str(),
                number(row.anchor).c_str(), oneField(row.unit).c_str(), ratio.c_str(), oneField(goal).c_str(),
                met ? "met" : "missed");
    std::fflush(stdout);
    return met;
}

// Both figures must be present, even for a goal that compares only `ours`. When one is absent, a
// filtered run leaves the row out, since its benchmark may not have been selected; a full run
// prints it as missing and fails the program.
void reportGoal(const std::string &measured, std::optional<double> ours, std::optional<double> anchor,
                const std::string &unit, Goal goal)
{
    if (ours && anchor) {
        reportGoal(GoalRow{measured, *ours, *anchor, unit, goal});
        return;
    }
    if (g_partialRun)
        return;
    g_missing = true;
    std::printf("corvella-goal\t%s\t-\t-\t%s\t-\t%s\tmissing\n", oneField(measured).c_str(), oneField(unit).c_str(),
                oneField(goalText(goal, unit)).c_str());
    std::fflush(stdout);
    std::fprintf(stderr, "goal row not measured: %s\n", measured.c_str());
}

void reportRatioGoal(const std::string &measured, std::optional<double> ours, std::optional<double> anchor,
                     const std::string &unit, double limit)
{
    reportGoal(measured, ours, anchor, unit, Goal::ratioAtMost(limit));
}

void setPartialRun(bool partial)
{
    g_partialRun = partial;
}

int goalsExitCode()
{
    return g_missing ? 1 : 0;
}

void RecordingReporter::ReportRuns(const std::vector<Run> &runs)
{
    for (const Run &run : runs) {
        // Aggregates such as the mean of repetitions are left out, or they would count as further
        // samples. Requiring iterations keeps the division in timePerIteration valid.
        if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0)
            m_runs.push_back(run);
        else if (run.error_occurred)
            m_failed.push_back(run.benchmark_name());
    }
    ConsoleReporter::ReportRuns(runs);
}

// The pointers lead into m_runs and may dangle once ReportRuns adds to it, so use them only
// between reports.
std::vector<const benchmark::BenchmarkReporter::Run *> RecordingReporter::runsOf(const std::string &name) const
{
    std::vector<const Run *> found;
    for (const Run &run : m_runs) {
        if (named(run.benchmark_name(), name))
            found.push_back(&run);
    }
    return found;
}

// The median over the matching runs, in seconds per iteration times `scale`, so 1000 gives
// milliseconds. With an even count it is the upper of the middle two: 1, 2, 3 and 4 give 3.
std::optional<double> RecordingReporter::timePerIteration(const std::string &name, double scale) const
{
    std::vector<double> times;
    for (const Run *run : runsOf(name))
        times.push_back(run->real_accumulated_time / double(run->iterations));
    if (times.empty())
        return std::nullopt;
    std::sort(times.begin(), times.end());
    return times[times.size() / 2] * scale;
}

std::optional<double> RecordingReporter::counter(const std::string &name, const std::string &counterName) const
{
    const std::vector<const Run *> runs = runsOf(name);
    if (runs.empty())
        return std::nullopt;
    // Counters come from the last matching run alone, not from a median as times do.
    const auto found = runs.back()->counters.find(counterName);
    if (found == runs.back()->counters.end())
        return std::nullopt;
    return found->second.value;
}

bool RecordingReporter::ReportContext(const Context &context)
{
    // Each round starts the benchmarks anew and reports the context again; it is printed once.
    // Returning true matters, as false tells the library not to run them.
    if (m_contextReported)
        return true;
    m_contextReported = true;
    return ConsoleReporter::ReportContext(context);
}

namespace {

// Runs the benchmarks through `run` and hands what they measured to `goals`; the exit code of runWithGoals.
int runBenchmarks(int argc, char **argv, const std::function<void(RecordingReporter &)> &run,
                  const std::function<void(const RecordingReporter &)> &goals)
{
    // Must come before Initialize, which removes the flags it recognises from argv.
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]).rfind("--benchmark_filter", 0) == 0)
            setPartialRun(true);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Counters as columns; colours only on a terminal, so that the script's copy of the output stays plain.
    RecordingReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                     : benchmark::ConsoleReporter::OO_Tabular);
    run(reporter);
    benchmark::Shutdown();
    goals(reporter);
    for (const std::string &name : reporter.failed())
        std::fprintf(stderr, "benchmark failed: %s\n", name.c_str());
    // A failed benchmark gives 1 whatever the goal rows say.
    return reporter.failed().empty() ? goalsExitCode() : 1;
}

// The command line with Google Benchmark's random interleaving turned on.
std::vector<char *> interleavedArguments(int argc, char **argv)
{
    std::vector<char *> arguments(argv, argv + argc);
    // Static, so that the pointer stays valid after this function returns. It goes in ahead of the
    // caller's arguments, so a setting given there is parsed later and wins.
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleave);
    return arguments;
}

} // namespace

int runWithGoals(int argc, char **argv, const std::function<void(const RecordingReporter &)> &goals)
{
    return runBenchmarks(argc, argv, [](RecordingReporter &reporter) { benchmark::RunSpecifiedBenchmarks(&reporter); },
                         goals);
}

int runInterleavedWithGoals(int argc, char **argv, const std::function<void(const RecordingReporter &)> &goals)
{
    std::vector<char *> arguments = interleavedArguments(argc, argv);
    return runWithGoals(int(arguments.size()), arguments.data(), goals);
}

int runInRoundsWithGoals(int argc, char **argv, const Rounds &rounds,
                         const std::function<void(const RecordingReporter &)> &goals)
{
    // Within a round, the random interleaving shuffles the benchmarks' order, each running once.
    std::vector<char *> arguments = interleavedArguments(argc, argv);
    return runBenchmarks(int(arguments.size()), arguments.data(),
                         [&rounds](RecordingReporter &reporter) {
                             if (rounds.warmUp) {
                                 std::fprintf(stderr, "warming up (untimed)...\n");
                                 rounds.warmUp();
                             }
                             // The reporter is shared by the rounds, so its runs add up: with a
                             // count of 5, a benchmark run once per round leaves five samples, and
                             // timePerIteration takes the third smallest.
                             for (int round = 0; round < rounds.count; ++round)
                                 benchmark::RunSpecifiedBenchmarks(&reporter);
                         },
                         goals);
}

} // namespace corvella::bench
