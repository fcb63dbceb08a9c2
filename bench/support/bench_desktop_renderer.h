#pragma once

// Benchmarks that draw, measured as a desktop session draws too. The offscreen platform has no OpenGL, so an
// offscreen run only ever measures Qt Quick's software renderer, which keeps its own books of the areas that
// changed; a desktop session draws with the hardware renderer through the RHI instead. A program run through
// runWithRenderers measures both: its benchmarks offscreen in this process as before, then the same program
// again as a child process under xcb on a virtual X server (Xvfb) with the RHI's OpenGL backend. Without a
// GPU, Mesa's llvmpipe rasterises that on the processor, with as many threads as the run may use processors.
//
// Options (taken out before the benchmark library sees the command line):
//   --renderer=software   only the offscreen run
//   --renderer=opengl     only the OpenGL run
// The OpenGL run that cannot start (no Xvfb, or it did not start) says why on standard output and in a
// `corvella-skipped` line, which scripts/bench.sh names under its table; it does not fail the program. A run
// that starts but whose scene graph does not draw with OpenGL fails, its rows missing.

#include "bench_window.h"

#include <QQuickWindow>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace corvella::bench {

enum class Renderer { software, openGl };

// What the command line asks for, the renderer options taken out of argc and argv.
struct RendererRuns
{
    bool software = true;
    bool openGl = true;
    // This process is the OpenGL child of a run.
    bool openGlChild = false;
    // The arguments after the program's name, as given, without the renderer options: the child's.
    std::vector<std::string> passedOn;
};

RendererRuns takeRendererOptions(int &argc, char **argv);

// The renderer this process draws with.
Renderer currentRenderer();

// Waits for the window to be shown where the platform shows it, draws one frame and logs, once per process,
// the graphics API Qt Quick draws it with and, for OpenGL, the driver's renderer and version strings. False
// (and why on standard error) when the window is never exposed, or when the scene graph draws otherwise than
// this run measures (the OpenGL run fallen back to the software renderer, or the other way round).
bool drawsWithItsRenderer(QQuickWindow &window);

// Starts Xvfb and runs this program again under xcb with OpenGL, with the given arguments, its output going to
// this process's own. Returns the child's exit status, or 0 when the run could not start (and says why).
int runOpenGlChild(const std::vector<std::string> &arguments);

// Runs the program's benchmarks with each renderer the command line asks for (both by default) and reports
// their goals; `goals` reads currentRenderer() to name its rows. With rounds, each renderer's run takes its
// benchmarks in rounds (runInRoundsWithGoals). Non-zero when either run failed.
template <class Stage>
int runWithRenderers(int argc, char **argv, const std::function<void(const RecordingReporter &)> &goals,
                     const std::function<void()> &beforeRun = {}, const std::optional<Rounds> &rounds = std::nullopt)
{
    const RendererRuns runs = takeRendererOptions(argc, argv);
    if (runs.openGlChild) {
        QGuiApplication app(argc, argv);
        if (beforeRun)
            beforeRun();
        const int status = rounds ? runInRoundsWithGoals(argc, argv, *rounds, goals) : runWithGoals(argc, argv, goals);
        benchStageHolder<Stage>().reset();
        return status;
    }
    int status = 0;
    if (runs.software) {
        // Offscreen, Qt Quick would draw with OpenGL where the platform can reach an X server for it.
        qputenv("QT_QUICK_BACKEND", "software");
        status = rounds ? runOffscreenBenchmarksInRounds<Stage>(argc, argv, *rounds, goals, beforeRun)
                        : runOffscreenBenchmarks<Stage>(argc, argv, goals, beforeRun);
    }
    if (runs.openGl) {
        const int child = runOpenGlChild(runs.passedOn);
        status = status != 0 ? status : child;
    }
    return status;
}

} // namespace corvella::bench
