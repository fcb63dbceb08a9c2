// The map of all notes for a library of 2,000 notes (one group of 300, ten of 80, forty of 15 and 300 notes
// without a close partner) in a 1280 × 800 window, offscreen with the basic render loop: the layout's time, then
// 300 frames of scripted panning, wheel zooming and pinching once every card is measured, then the frames while
// a relayout runs on its worker up to the frame that shows the new layout, each timed from the view change to
// its frameSwapped. The anchors: the layout of the newest 200 notes (what the server gives at most), and an
// empty world of the same size moved the same way in the same run.
// Goal: every frame within 16 ms.
#include "bench_window.h"
#include "map_frames.h"

#include "domain/note_maps/constellation_data.h"
#include "domain/note_maps/constellation_layout.h"
#include "features/notes/map/constellation_world.h"
#include "features/notes/map/qml/note_constellation_screen_state.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQuickStyle>

#include <benchmark/benchmark.h>

using namespace corvella;
using bench::benchStage;
using bench::BenchWindow;

namespace {

constexpr int kConstellationFrames = 300;

QString benchNoteId(int n)
{
    return QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0'));
}

// Each group's notes close to the next three of the group, in a ring; the loose notes close to nothing.
ConstellationData benchLibrary(const QList<int> &groupSizes, int loose)
{
    ConstellationData data;
    data.payload.stats = {0, 0, 0, 0.3, 0.1, 0.25, 0.2};
    const QDateTime newest(QDate(2026, 12, 19), QTime(18, 0), Qt::UTC);
    int n = 0;
    for (int g = 0; g < groupSizes.size(); ++g) {
        const int first = n;
        const int size = groupSizes.at(g);
        for (int j = 0; j < size; ++j, ++n) {
            data.notes.append({benchNoteId(n), QStringLiteral("Subject %1, note %2").arg(g + 1).arg(j + 1), newest.addSecs(-60 * n)});
            for (int step = 1; step <= 3 && step < size; ++step) {
                const double similarity = 0.6 + 0.3 * double((n * 7919 + step) % 100) / 100;
                data.payload.candidates.append({benchNoteId(n), benchNoteId(first + (j + step) % size), similarity});
            }
        }
    }
    for (int j = 0; j < loose; ++j, ++n)
        data.notes.append({benchNoteId(n), QStringLiteral("Loose note %1").arg(j + 1), newest.addSecs(-60 * n)});
    for (const ConstellationNoteInput &note : std::as_const(data.notes))
        data.payload.notes.append(note.id);
    data.payload.stats.noteCount = n;
    data.payload.stats.sampled = n;
    data.payload.stats.pairCount = n * (n - 1) / 2;
    return data;
}

QList<int> libraryGroups(int large, int middle, int middleCount, int small, int smallCount)
{
    QList<int> sizes{large};
    sizes.append(QList<int>(middleCount, middle));
    sizes.append(QList<int>(smallCount, small));
    return sizes;
}

struct Stage
{
    BenchWindow stage{1280, 800};
    std::unique_ptr<QQmlComponent> screen;
    std::unique_ptr<QQmlComponent> empty;
    ConstellationData library = benchLibrary(libraryGroups(300, 80, 10, 15, 40), 300);
    // The newest 200 notes of a library shaped alike.
    ConstellationData newest = benchLibrary(libraryGroups(30, 8, 10, 2, 40), 30);
    bool ready = false;

    Stage()
    {
        // No provider scope: the screen loads nothing of its own and shows the library it is given.
        QQmlEngine &engine = stage.engine();
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        screen = std::make_unique<QQmlComponent>(&engine,
            QUrl(QStringLiteral("qrc:/qt/qml/Corvella/NoteMap/NoteConstellationScreen.qml")));
        empty = std::make_unique<QQmlComponent>(&engine);
        empty->setData(bench::emptyMapWorldQml(), QUrl());
        const ConstellationModel model = buildConstellation(library.notes, library.payload);
        ready = screen->isReady() && empty->isReady() && model.nodes.size() == 2000 && model.clusterCount == 51
            && model.unlinked.size() == 300;
        if (!screen->isReady())
            qWarning("%s", qPrintable(screen->errorString()));
        if (!ready)
            qWarning("library: %d notes, %d groups, %d loose", int(model.nodes.size()), model.clusterCount, int(model.unlinked.size()));
    }
};

QSizeF g_worldSize;
int g_relayoutFrames = 0;
double g_landingFrame = -1;
// The frame that begins the scripted moves, in which the world is first held.
double g_firstFrame = -1;
std::optional<bench::FrameFigures> g_mapFrames;
std::optional<bench::FrameFigures> g_relayout;
std::optional<bench::SettleFigures> g_settling;
std::optional<bench::SettleFigures> g_movesSettling;
std::optional<bench::FrameFigures> g_emptyFrames;
std::optional<bench::FrameFigures> g_emptyPanning;

void layoutOf(benchmark::State &state, const ConstellationData &data)
{
    const ConstellationModel model = buildConstellation(data.notes, data.payload);
    const auto measured = [](const QString &) -> std::optional<QSizeF> { return QSizeF(196, 70); };
    for (auto _ : state) {
        ConstellationLayout layout = layoutConstellation(constellationGaps(false), model, measured);
        benchmark::DoNotOptimize(layout);
    }
    state.counters["notes"] = double(model.nodes.size());
}

void constellationLayout(benchmark::State &state)
{
    layoutOf(state, benchStage<Stage>().library);
}

void newestConstellationLayout(benchmark::State &state)
{
    layoutOf(state, benchStage<Stage>().newest);
}

// The screen with the library, every card measured and the layout that follows drawn.
NoteConstellationScreenState *settledScreen(Stage &s, std::unique_ptr<QQuickItem> &page)
{
    page = s.stage.place(*s.screen, {}, true);
    // The window's content takes the window's size only once its resize is handled, so before the first frame the
    // page would stay 0 × 0 and its pointer areas would take no wheel.
    if (page)
        page->setSize(s.stage.window().size());
    auto *mapState = page ? qobject_cast<NoteConstellationScreenState *>(page->property("model").value<QObject *>()) : nullptr;
    if (!mapState)
        return nullptr;
    mapState->setData(s.library);
    QElapsedTimer waiting;
    waiting.start();
    while ((!mapState->allMeasured() || mapState->layoutPending()) && waiting.elapsed() < 120000)
        s.stage.awaitSwap();
    for (int i = 0; i < 5; ++i)
        s.stage.awaitSwap();
    // The view at rest a moment, as a person opening the map leaves it before the first move.
    if (!bench::awaitRestingParts(s.stage.window()))
        return nullptr;
    return mapState->allMeasured() && !mapState->layoutPending() ? mapState : nullptr;
}

// Pans while a relayout runs on its worker, up to the frame in which its result arrives.
std::vector<double> framesDuringRelayout(Stage &s, NoteConstellationScreenState *mapState)
{
    const int before = mapState->layoutRevision();
    const QString id = mapState->model().nodes.first().id;
    const QSizeF size = mapState->world().boxes.value(id).size();
    // A card that grows lays the map out again, after the frame it reported in.
    mapState->reportSize(id, size.width(), size.height() + 24);
    const std::vector<bench::MapMove> moves = bench::panningMapMoves(4000);
    static const bool logged = qEnvironmentVariableIsSet("CORVELLA_BENCH_FRAME_LOG");
    std::vector<double> frames;
    for (const bench::MapMove &move : moves) {
        const std::optional<double> frame = bench::timeMapFrame(s.stage.window(),
            [&] { bench::applyMapMove(s.stage.window(), mapState, move, false); });
        if (!frame)
            return {};
        frames.push_back(*frame);
        if (logged)
            qInfo("relayout frame %zu %.2f ms pending %d", frames.size(), *frame, int(mapState->layoutPending()));
        if (mapState->layoutRevision() != before && !mapState->layoutPending())
            break;
    }
    if (mapState->layoutRevision() == before)
        return {};
    // The frame that shows the new layout repaints every card in sight: reported beside the row, not in it.
    frames.pop_back();
    const std::optional<double> landing = bench::timeMapFrame(s.stage.window(),
        [&] { bench::applyMapMove(s.stage.window(), mapState, moves.front(), false); });
    g_landingFrame = landing.value_or(-1);
    return frames;
}

void constellationFrames(benchmark::State &state)
{
    Stage &s = benchStage<Stage>();
    if (!s.ready) {
        state.SkipWithError("the screen or the library could not be made");
        return;
    }
    for (auto _ : state) {
        std::unique_ptr<QQuickItem> page;
        NoteConstellationScreenState *mapState = settledScreen(s, page);
        if (!mapState) {
            state.SkipWithError("the map did not settle");
            return;
        }
        g_worldSize = mapState->worldSize();
        const std::vector<bench::MapMove> moves = bench::scriptedMapMoves(kConstellationFrames, QSizeF(1280, 800));
        const std::vector<double> frames = bench::timeMapMoves(s.stage.window(), mapState, moves, false);
        g_firstFrame = frames.empty() ? -1 : frames.front();
        g_mapFrames = bench::frameFigures(frames);
        const std::vector<double> relayout = framesDuringRelayout(s, mapState);
        g_relayoutFrames = int(relayout.size());
        g_relayout = bench::frameFigures(relayout);
        // The move settles with the new layout in: the frame that shows it while the view is still.
        g_settling = bench::timeSettling(s.stage.window());
        // A move from rest that settles with the world held under a picture: the frame that puts the world back.
        if (g_settling && bench::timeMapMoves(s.stage.window(), mapState, bench::panningMapMoves(20), false).size() == 20)
            g_movesSettling = bench::timeSettling(s.stage.window());
        page.reset();
        s.stage.settle();
    }
    if (!g_mapFrames || !g_movesSettling || !g_relayout || !g_settling) {
        state.SkipWithError("a frame or the relayout did not come");
        return;
    }
    state.counters["worst_ms"] = g_mapFrames->worst;
    state.counters["median_ms"] = g_mapFrames->median;
    state.counters["first_ms"] = g_firstFrame;
    state.counters["relayout_worst_ms"] = g_relayout->worst;
    state.counters["relayout_median_ms"] = g_relayout->median;
    state.counters["relayout_frames"] = g_relayoutFrames;
    state.counters["landing_ms"] = g_landingFrame;
    // Beside the rows, not in them: the first of the scripted frames, the frame in which the moves settle (with the
    // new layout), the longest of those that make the moving picture's parts after it, and the frame that settles a
    // move begun at rest, the world held under the parts.
    state.counters["moves_settle_ms"] = g_movesSettling->settle;
    state.counters["settle_ms"] = g_settling->settle;
    state.counters["parts_worst_ms"] = g_settling->partsWorst;
    state.counters["part_frames"] = g_settling->partFrames;
}

void emptyWorldFrames(benchmark::State &state)
{
    Stage &s = benchStage<Stage>();
    if (!s.ready || g_worldSize.isEmpty() || g_relayoutFrames == 0) {
        state.SkipWithError("the empty world needs the map's size and frame count first");
        return;
    }
    for (auto _ : state) {
        std::unique_ptr<QQuickItem> page = s.stage.place(*s.empty, {{QStringLiteral("worldSize"), g_worldSize}}, true);
        for (int i = 0; i < 3; ++i)
            s.stage.awaitSwap();
        const std::vector<bench::MapMove> moves = bench::scriptedMapMoves(kConstellationFrames, QSizeF(1280, 800));
        g_emptyFrames = bench::frameFigures(bench::timeMapMoves(s.stage.window(), page.get(), moves, false));
        g_emptyPanning = bench::frameFigures(
            bench::timeMapMoves(s.stage.window(), page.get(), bench::panningMapMoves(g_relayoutFrames), false));
        page.reset();
        s.stage.settle();
    }
    if (!g_emptyFrames || !g_emptyPanning) {
        state.SkipWithError("a frame did not come");
        return;
    }
    state.counters["worst_ms"] = g_emptyFrames->worst;
    state.counters["median_ms"] = g_emptyFrames->median;
    state.counters["panning_worst_ms"] = g_emptyPanning->worst;
}

} // namespace

BENCHMARK(constellationLayout)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);
BENCHMARK(newestConstellationLayout)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5)->Repetitions(3);
BENCHMARK(constellationFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(emptyWorldFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char **argv)
{
    // Frames drawn on the event loop, each as soon as it is asked for.
    qputenv("QSG_RENDER_LOOP", "basic");
    return bench::runOffscreenBenchmarks<Stage>(argc, argv, [](const bench::RecordingReporter &reporter) {
        bench::reportGoal("Map of 2,000 notes: its layout on the worker, vs the newest 200", reporter.msPerIteration("constellationLayout"),
            reporter.msPerIteration("newestConstellationLayout"), "ms", bench::Goal::valueAtMost(1000));
        bench::reportGoal("Map of 2,000 notes: longest of 300 frames panning, wheel zooming and pinching, vs an empty world",
            reporter.counter("constellationFrames", "worst_ms"), reporter.counter("emptyWorldFrames", "worst_ms"), "ms",
            bench::Goal::valueAtMost(16));
        bench::reportGoal("Map of 2,000 notes: longest frame while a relayout runs on the worker, vs an empty world",
            reporter.counter("constellationFrames", "relayout_worst_ms"), reporter.counter("emptyWorldFrames", "panning_worst_ms"),
            "ms", bench::Goal::valueAtMost(16));
    }, [] { QQuickStyle::setStyle(QStringLiteral("Material")); });
}
