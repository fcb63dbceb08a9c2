#pragma once

// An offscreen window for the benchmarks that draw: the engine and window their views live in, placing a
// view in it, and drawing or waiting for a frame. Benchmarks keep their stage (the window and what they put in
// it) in benchStage<Stage>(), made on first use; runOffscreenBenchmarks lets it go while the application still
// exists, since a window outliving the application crashes.

#include "bench_goals.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace corvella::bench {

class BenchWindow
{
public:
    BenchWindow(int width, int height);

    QQmlEngine &engine() { return m_engine; }
    QQuickWindow &window() { return m_window; }

    // An item of the component with the given initial properties, filling the window's content; hidden unless
    // shown is set. Null (and the component's errors logged) when it cannot be made.
    std::unique_ptr<QQuickItem> place(QQmlComponent &component, const QVariantMap &properties, bool shown);
    // Polishes, synchronises and draws the window at once: waiting for its next frame would add the platform's
    // frame timer (5 ms offscreen) to both sides and hide the work.
    void drawNow();
    // Asks for a frame and runs the event loop until the window has swapped it.
    void awaitSwap();
    // Lets the event loop run what a change posted (a deleted item, a hidden one).
    void settle();

private:
    QQmlEngine m_engine;
    QQuickWindow m_window;
};

template <class Stage>
std::unique_ptr<Stage> &benchStageHolder()
{
    static std::unique_ptr<Stage> holder;
    return holder;
}

// The benchmark's stage, made on first use.
template <class Stage>
Stage &benchStage()
{
    std::unique_ptr<Stage> &holder = benchStageHolder<Stage>();
    if (!holder)
        holder = std::make_unique<Stage>();
    return *holder;
}

// Runs the program's benchmarks offscreen in a Qt GUI application and reports its goals; the stage goes before
// the application. beforeRun, where given, sets the application up (a style) before any benchmark runs.
// interleaved runs the benchmarks' repetitions interleaved at random (runInterleavedWithGoals).
template <class Stage>
int runOffscreenBenchmarks(int argc, char **argv, const std::function<void(const RecordingReporter &)> &goals,
                           const std::function<void()> &beforeRun = {}, bool interleaved = false)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (beforeRun)
        beforeRun();
    const int status = interleaved ? runInterleavedWithGoals(argc, argv, goals) : runWithGoals(argc, argv, goals);
    benchStageHolder<Stage>().reset();
    return status;
}

// The same, in rounds (runInRoundsWithGoals): rounds.warmUp runs once beforeRun has set the application up.
template <class Stage>
int runOffscreenBenchmarksInRounds(int argc, char **argv, const Rounds &rounds,
                                   const std::function<void(const RecordingReporter &)> &goals,
                                   const std::function<void()> &beforeRun = {})
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (beforeRun)
        beforeRun();
    const int status = runInRoundsWithGoals(argc, argv, rounds, goals);
    benchStageHolder<Stage>().reset();
    return status;
}

} // namespace corvella::bench
