// A learning post of 500 blocks (paragraphs with bold and link runs, headings, lists, quotes and callouts)
// shown by the content-block renderer in a window, laid out again at a new width and drawn. The anchor lays
// out the same paragraphs' plain text as plain text items, one a block, at the same widths, in the same window
// in the same run. The renderer filters the body once, so a relayout is layout alone.
// Measured twice: offscreen, where Qt Quick draws with its software renderer, and as a desktop session draws,
// under xcb on a virtual X server with the RHI's OpenGL backend (bench_desktop_renderer.h); each run has its
// anchor under the same platform and renderer. Goal: at most 1.5x the anchor, in each.
#include "bench_desktop_renderer.h"
#include "providers/provider_scope.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>

#include <benchmark/benchmark.h>

#include <memory>

using namespace corvella;
using bench::BenchWindow;
using bench::benchStage;

namespace {

constexpr int kBlocks = 500;

QString sentence(int i)
{
    return QStringLiteral("Step %1 of the guide: hold the microphone close, speak at an even pace and keep the room quiet "
                          "so that every word of the meeting reaches the transcript.")
        .arg(i);
}

QJsonObject blockAt(int i)
{
    switch (i % 10) {
    case 0: return {{"type", "heading"}, {"text", QStringLiteral("Part %1").arg(i / 10)}, {"level", i % 20 == 0 ? 2 : 3}};
    case 3: return {{"type", "list"}, {"items", QJsonArray{sentence(i), sentence(i + 1)}}};
    case 6: return {{"type", "quote"}, {"text", sentence(i)}, {"cite", "A member"}};
    case 8: return {{"type", "callout"}, {"variant", "tip"}, {"text", sentence(i)}};
    default:
        return {{"type", "paragraph"},
                {"text", QJsonArray{QJsonObject{{"text", sentence(i)}}, QJsonObject{{"text", " the guide"}, {"bold", true}, {"href", "/learn/a"}}}}};
    }
}

struct Stage
{
    BenchWindow stage{720, 800};
    std::unique_ptr<QQmlComponent> renderer;
    std::unique_ptr<QQmlComponent> plain;
    std::unique_ptr<QQuickItem> view;
    std::unique_ptr<QQuickItem> anchorView;
    bool narrow = false;
    // Why the benchmarks cannot run, if they cannot.
    const char *failure = nullptr;

    Stage()
    {
        QQmlEngine &engine = stage.engine();
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        auto *scope = new ProviderScope(&engine);
        scope->attachTo(&engine);
        QJsonArray body;
        QStringList texts;
        for (int i = 0; i < kBlocks; ++i) {
            body.append(blockAt(i));
            texts << sentence(i);
        }
        renderer = std::make_unique<QQmlComponent>(&engine);
        renderer->setData("import QtQuick\nimport Corvella.Community\nItem { property alias body: blocks.body\n"
                          "BlockRenderer { id: blocks; width: parent.width } }",
                          QUrl());
        plain = std::make_unique<QQmlComponent>(&engine);
        plain->setData("import QtQuick\nItem { property var texts: []\nColumn { width: parent.width\n"
                       "Repeater { model: texts; Text { required property string modelData; width: parent.width;"
                       " text: modelData; wrapMode: Text.Wrap; font.pixelSize: 15; bottomPadding: 12 } } } }",
                       QUrl());
        failure = "the post could not be made";
        if (!renderer->isReady() || !plain->isReady()) {
            qWarning("%s%s", qPrintable(renderer->errorString()), qPrintable(plain->errorString()));
            return;
        }
        view = stage.place(*renderer, {{QStringLiteral("body"), body.toVariantList()}}, false);
        anchorView = stage.place(*plain, {{QStringLiteral("texts"), texts}}, false);
        if (!view || !anchorView)
            return;
        failure = bench::drawsWithItsRenderer(stage.window()) ? nullptr : "the window does not draw with this run's renderer";
    }

    void showOnly(QQuickItem *item)
    {
        view->setVisible(item == view.get());
        anchorView->setVisible(item == anchorView.get());
        stage.drawNow();
    }

    // Both sides laid out again a few times, untimed, before the first round: what a first relayout pays alone
    // (bindings compiled, glyphs cached) falls on neither side.
    void warmUp()
    {
        if (failure)
            return;
        for (QQuickItem *item : {view.get(), anchorView.get()}) {
            showOnly(item);
            for (int i = 0; i < 4; ++i) {
                item->setWidth(nextWidth());
                stage.drawNow();
            }
        }
    }
    // The next width: narrow and wide in turn.
    qreal nextWidth()
    {
        narrow = !narrow;
        return narrow ? 420 : 720;
    }
};

void relayout(benchmark::State &state, bool blocks)
{
    Stage &s = benchStage<Stage>();
    if (s.failure) {
        state.SkipWithError(s.failure);
        return;
    }
    QQuickItem *item = blocks ? s.view.get() : s.anchorView.get();
    s.showOnly(item);
    for (auto _ : state) {
        item->setWidth(s.nextWidth());
        s.stage.drawNow();
    }
}

void relayoutBlocks(benchmark::State &state) { relayout(state, true); }
void relayoutPlainText(benchmark::State &state) { relayout(state, false); }

} // namespace

// An even number of relayouts an iteration count, so that each round starts from the wide layout. The two sides
// take turns in rounds: a change in the machine's load between them falls on both alike.
constexpr int kRounds = 9;
BENCHMARK(relayoutBlocks)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(relayoutPlainText)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

int main(int argc, char **argv)
{
    return bench::runWithRenderers<Stage>(
        argc, argv,
        [](const bench::RecordingReporter &times) {
            const bool openGl = bench::currentRenderer() == bench::Renderer::openGl;
            bench::reportRatioGoal(openGl ? "A 500-block post laid out again at a new width and drawn with OpenGL under xcb (Xvfb), vs the same paragraphs as plain text items"
                                          : "A 500-block post laid out again at a new width and drawn, vs the same paragraphs as plain text items",
                                   times.msPerIteration("relayoutBlocks"), times.msPerIteration("relayoutPlainText"), "ms", 1.5);
        },
        [] { QQuickStyle::setStyle(QStringLiteral("Material")); },
        bench::Rounds{kRounds, [] { benchStage<Stage>().warmUp(); }});
}
