// One note as a mind map of 500 cards (the root, 24 topics, 475 items) in a 1280 × 800 window, offscreen with
// the basic render loop: the layout's time, then 300 frames of scripted panning, wheel zooming and pinching
// once every card is measured, each timed from the view change to its frameSwapped. The anchors: the layout of
// a map a tenth the size, and an empty world of the same size moved the same way in the same run.
// Goal: every frame within 16 ms; the layout, which runs on the event loop, within one frame as well.
#include "bench_window.h"
#include "map_frames.h"

#include "core/providers/platform_providers.h"
#include "domain/note_maps/note_map_layout.h"
#include "domain/notes/models/note.h"
#include "features/notes/map/note_map_kinds.h"
#include "features/notes/map/qml/note_map_cards.h"
#include "preferences/preferences.h"
#include "providers/provider_scope.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQuickStyle>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace corvella;
using bench::benchStage;
using bench::BenchWindow;

namespace {

constexpr int kMapFrames = 300;

// A note whose overview groups its decisions, action items and open questions under topics: one hub a topic.
Note groupedNote(int topics, int items)
{
    QJsonArray decisions;
    QJsonArray actions;
    QJsonArray questions;
    QJsonArray groups;
    QList<QJsonArray> byTopic[3];
    for (int t = 0; t < topics; ++t) {
        for (QList<QJsonArray> &lists : byTopic)
            lists.append(QJsonArray());
    }
    for (int i = 0; i < items; ++i) {
        const int topic = i % topics;
        const QString text = QStringLiteral("Item %1 of topic %2: agree the next step and who takes it").arg(i).arg(topic);
        switch (i % 3) {
        case 0:
            byTopic[0][topic].append(decisions.size());
            decisions.append(text);
            break;
        case 1:
            byTopic[1][topic].append(actions.size());
            actions.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("a%1").arg(i)}, {QStringLiteral("text"), text},
                                       {QStringLiteral("owner"), QStringLiteral("Mya")}});
            break;
        default:
            byTopic[2][topic].append(questions.size());
            questions.append(text);
            break;
        }
    }
    for (int t = 0; t < topics; ++t) {
        groups.append(QJsonObject{{QStringLiteral("topic"), QStringLiteral("Topic %1").arg(t + 1)},
                                  {QStringLiteral("decisions"), byTopic[0][t]},
                                  {QStringLiteral("actionItems"), byTopic[1][t]},
                                  {QStringLiteral("questions"), byTopic[2][t]}});
    }
    const QJsonObject extractions{
        {QStringLiteral("decisions"), decisions}, {QStringLiteral("actionItems"), actions},
        {QStringLiteral("questions"), questions},
        {QStringLiteral("topicGroups"),
         QJsonObject{{QStringLiteral("counts"), QJsonObject{{QStringLiteral("decisions"), decisions.size()},
                                                            {QStringLiteral("actionItems"), actions.size()},
                                                            {QStringLiteral("questions"), questions.size()}}},
                     {QStringLiteral("groups"), groups}}},
    };
    return Note::fromJson(QJsonObject{
        {QStringLiteral("id"), QString()},
        {QStringLiteral("user_id"), QStringLiteral("u1")},
        {QStringLiteral("title"), QStringLiteral("Planning week, every workstream")},
        {QStringLiteral("extractions"), extractions},
        {QStringLiteral("created_at"), QStringLiteral("2026-12-01T09:00:00Z")},
        {QStringLiteral("updated_at"), QStringLiteral("2026-12-01T09:00:00Z")},
    });
}

int cardCount(const NoteMapModel &model)
{
    int cards = 1;
    for (const MapBranch &branch : model.branches)
        cards += 1 + int(branch.leaves.size());
    return cards;
}

QSizeF benchCardSize(const QString &id)
{
    if (id == QLatin1String("root"))
        return QSizeF(300, 84);
    return id.contains(QLatin1Char('/')) ? QSizeF(260, 62) : QSizeF(230, 58);
}

struct Stage
{
    QTemporaryDir home;
    BenchWindow stage{1280, 800};
    ProviderScope *scope = nullptr;
    std::unique_ptr<QQmlComponent> screen;
    std::unique_ptr<QQmlComponent> empty;
    Note note = groupedNote(24, 475);
    Note smallNote = groupedNote(3, 46);
    bool ready = false;

    Stage()
    {
        QQmlEngine &engine = stage.engine();
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        scope = new ProviderScope(&engine);
        const QString file = home.filePath(QStringLiteral("prefs.ini"));
        scope->overrideWith(preferencesProvider, [file](ProviderScope &) { return std::make_unique<Preferences>(file); });
        scope->attachTo(&engine);
        screen = std::make_unique<QQmlComponent>(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Corvella/NoteMap/NoteMapScreen.qml")));
        empty = std::make_unique<QQmlComponent>(&engine);
        empty->setData(bench::emptyMapWorldQml(), QUrl());
        ready = screen->isReady() && empty->isReady() && cardCount(noteMapOf(note)) == 500;
        if (!screen->isReady())
            qWarning("%s", qPrintable(screen->errorString()));
        if (!empty->isReady())
            qWarning("%s", qPrintable(empty->errorString()));
    }
};

QSizeF g_worldSize;
std::optional<bench::FrameFigures> g_mapFrames;
std::optional<bench::FrameFigures> g_emptyFrames;
std::optional<bench::SettleFigures> g_settling;

void layoutOf(benchmark::State &state, const Note &note)
{
    const NoteMapModel model = noteMapOf(note);
    const int sides = model.branches.size() < 3 ? 1 : 2;
    for (auto _ : state) {
        NoteMapLayout layout = layoutNoteMap({}, noteMapGaps(false), model, sides, benchCardSize);
        benchmark::DoNotOptimize(layout);
    }
    state.counters["cards"] = cardCount(model);
}

void noteMapLayout(benchmark::State &state)
{
    layoutOf(state, benchStage<Stage>().note);
}

void smallNoteMapLayout(benchmark::State &state)
{
    layoutOf(state, benchStage<Stage>().smallNote);
}

void noteMapFrames(benchmark::State &state)
{
    Stage &s = benchStage<Stage>();
    if (!s.ready) {
        state.SkipWithError("the mind map screen or its note could not be made");
        return;
    }
    for (auto _ : state) {
        std::unique_ptr<QQuickItem> page = s.stage.place(*s.screen, {{QStringLiteral("note"), QVariant::fromValue(s.note)}}, true);
        // The window's content takes the window's size only once its resize is handled, so before the first frame
        // the page would stay 0 × 0 and its pointer areas would take no wheel.
        if (page)
            page->setSize(s.stage.window().size());
        QObject *mapState = page ? page->property("model").value<QObject *>() : nullptr;
        if (!mapState) {
            state.SkipWithError("the mind map screen has no state");
            return;
        }
        // Every card measured and the layout that follows them drawn, before the first timed frame.
        QElapsedTimer waiting;
        waiting.start();
        while (!mapState->property("allMeasured").toBool() && waiting.elapsed() < 10000)
            s.stage.awaitSwap();
        for (int i = 0; i < 5; ++i)
            s.stage.awaitSwap();
        if (!mapState->property("allMeasured").toBool()) {
            state.SkipWithError("the cards were not measured");
            return;
        }
        // The view at rest a moment, as a person opening the map leaves it before the first move.
        if (!bench::awaitRestingParts(s.stage.window())) {
            state.SkipWithError("the moving picture's parts were not made");
            return;
        }
        g_worldSize = mapState->property("worldSize").toSizeF();
        const std::vector<bench::MapMove> moves = bench::scriptedMapMoves(kMapFrames, QSizeF(1280, 800));
        g_mapFrames = bench::frameFigures(bench::timeMapMoves(s.stage.window(), mapState, moves, true));
        g_settling = bench::timeSettling(s.stage.window());
        page.reset();
        s.stage.settle();
    }
    if (!g_mapFrames || !g_settling) {
        state.SkipWithError("a frame did not come");
        return;
    }
    state.counters["worst_ms"] = g_mapFrames->worst;
    state.counters["median_ms"] = g_mapFrames->median;
    // Beside the row, not in it: the frame in which the moves settle, and the longest of those that make the
    // moving picture's parts after them.
    state.counters["settle_ms"] = g_settling->settle;
    state.counters["parts_worst_ms"] = g_settling->partsWorst;
    state.counters["part_frames"] = g_settling->partFrames;
}

void emptyWorldFrames(benchmark::State &state)
{
    Stage &s = benchStage<Stage>();
    if (!s.ready || g_worldSize.isEmpty()) {
        state.SkipWithError("the empty world needs the mind map's size first");
        return;
    }
    for (auto _ : state) {
        std::unique_ptr<QQuickItem> page = s.stage.place(*s.empty, {{QStringLiteral("worldSize"), g_worldSize}}, true);
        for (int i = 0; i < 3; ++i)
            s.stage.awaitSwap();
        const std::vector<bench::MapMove> moves = bench::scriptedMapMoves(kMapFrames, QSizeF(1280, 800));
        g_emptyFrames = bench::frameFigures(bench::timeMapMoves(s.stage.window(), page.get(), moves, true));
        page.reset();
        s.stage.settle();
    }
    if (!g_emptyFrames) {
        state.SkipWithError("a frame did not come");
        return;
    }
    state.counters["worst_ms"] = g_emptyFrames->worst;
    state.counters["median_ms"] = g_emptyFrames->median;
}

} // namespace

BENCHMARK(noteMapLayout)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(smallNoteMapLayout)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(noteMapFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(emptyWorldFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char **argv)
{
    // Frames drawn on the event loop, each as soon as it is asked for.
    qputenv("QSG_RENDER_LOOP", "basic");
    return bench::runOffscreenBenchmarks<Stage>(argc, argv, [](const bench::RecordingReporter &reporter) {
        bench::reportGoal("Mind map of 500 cards: its layout, vs a map of 50", reporter.msPerIteration("noteMapLayout"),
            reporter.msPerIteration("smallNoteMapLayout"), "ms", bench::Goal::valueAtMost(16));
        bench::reportGoal("Mind map of 500 cards: longest of 300 frames panning, wheel zooming and pinching, vs an empty world",
            reporter.counter("noteMapFrames", "worst_ms"), reporter.counter("emptyWorldFrames", "worst_ms"), "ms",
            bench::Goal::valueAtMost(16));
    }, [] { QQuickStyle::setStyle(QStringLiteral("Material")); });
}
