// Opening a note's page in a window: a simple note whose text is a two-hour transcript (about 18,000 words
// in 1,800 segments from 4 speakers), already in the notes list, from the page being placed in the window
// to the first frame that shows the note's title and the start of its body card; offscreen. A second row
// opens the same transcript on a note that is not simple, so that the card shows it as speaker turns. The
// anchor places an empty page in the same window the same way, in the same run.
// Goal: at most 100 ms (median) for each.
#include "bench_goals.h"
#include "providers/provider_scope.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>

#include <benchmark/benchmark.h>

#include <memory>

using namespace corvella;

namespace {

const QString kNoteId = QStringLiteral("00000000-0000-4000-8000-000000000001");
const QString kTurnsNoteId = QStringLiteral("00000000-0000-4000-8000-000000000002");

// Ten words a segment, 1,800 segments, four voices taking turns, four seconds each.
QVariantMap transcriptRow(const QString &id, const QString &mode)
{
    const QStringList words{QStringLiteral("we"), QStringLiteral("agreed"), QStringLiteral("to"), QStringLiteral("move"),
                            QStringLiteral("the"), QStringLiteral("launch"), QStringLiteral("by"), QStringLiteral("one"),
                            QStringLiteral("week"), QStringLiteral("today")};
    QJsonArray segments;
    QStringList lines;
    for (int i = 0; i < 1800; ++i) {
        QStringList sentence;
        for (int w = 0; w < 10; ++w)
            sentence.append(words.at((i + w) % words.size()));
        const QString text = sentence.join(u' ') + u'.';
        lines.append(text);
        segments.append(QJsonObject{{QStringLiteral("start_ms"), qint64(i) * 4000},
                                    {QStringLiteral("end_ms"), qint64(i) * 4000 + 3900},
                                    {QStringLiteral("speaker_label"), QString(QChar(u'A' + i % 4))},
                                    {QStringLiteral("text"), text}});
    }
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("user_id"), QStringLiteral("u1")},
        {QStringLiteral("title"), QStringLiteral("Quarterly planning, full afternoon")},
        {QStringLiteral("original_text"), lines.join(u' ')},
        {QStringLiteral("refined_text"), QString()},
        {QStringLiteral("language"), QStringLiteral("en")},
        {QStringLiteral("transcription_mode"), mode},
        {QStringLiteral("segments"), segments},
        {QStringLiteral("created_at"), QStringLiteral("2024-06-03T09:05:00Z")},
        {QStringLiteral("updated_at"), QStringLiteral("2024-06-03T09:05:00Z")},
    }.toVariantMap();
}

QQuickItem *findNamed(QQuickItem *item, const QString &name)
{
    if (!item)
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findNamed(child, name))
            return found;
    }
    return nullptr;
}

// Shown: the item and every item above it are visible.
bool shown(QQuickItem *item)
{
    for (QQuickItem *at = item; at; at = at->parentItem()) {
        if (!at->isVisible())
            return false;
    }
    return item != nullptr;
}

struct Stage
{
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQmlComponent> notePage;
    std::unique_ptr<QQmlComponent> emptyPage;
    bool ready = false;

    Stage()
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        auto *scope = new ProviderScope(&engine);
        scope->attachTo(&engine);
        window.resize(1200, 800);
        window.show();
        // The gallery's sample notes stand in for the loaded list, without a backend.
        QQmlComponent lister(&engine);
        lister.setData("import QtQuick\nimport Corvella.NoteDetail\nItem { id: host; property bool listed: false\n"
                       "function list(row) { listed = NoteDetailSamples.list(host, row) } }",
                       QUrl());
        std::unique_ptr<QObject> host(lister.create());
        if (!host)
            return;
        QMetaObject::invokeMethod(host.get(), "list", Q_ARG(QVariant, QVariant(transcriptRow(kNoteId, QStringLiteral("simple")))));
        if (!host->property("listed").toBool())
            return;
        // Neither simple nor waiting for a summary: the page shows the transcript, as turns.
        QMetaObject::invokeMethod(host.get(), "list", Q_ARG(QVariant, QVariant(transcriptRow(kTurnsNoteId, QStringLiteral("meeting")))));
        if (!host->property("listed").toBool())
            return;
        notePage = std::make_unique<QQmlComponent>(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Corvella/NoteDetail/NoteDetailScreen.qml")));
        emptyPage = std::make_unique<QQmlComponent>(&engine);
        emptyPage->setData("import QtQuick\nRectangle { color: \"white\" }", QUrl());
        ready = notePage->isReady() && emptyPage->isReady();
        if (!ready)
            qWarning("%s", qPrintable(notePage->errorString()));
    }

    // Places a page in the window and waits for the first frame after it; answers the page.
    std::unique_ptr<QQuickItem> place(QQmlComponent &component, const QVariantMap &properties)
    {
        bool swapped = false;
        const auto connection = QObject::connect(&window, &QQuickWindow::frameSwapped, [&swapped] { swapped = true; });
        std::unique_ptr<QQuickItem> page(qobject_cast<QQuickItem *>(component.createWithInitialProperties(properties)));
        page->setParentItem(window.contentItem());
        page->setSize(window.contentItem()->size());
        window.update();
        while (!swapped)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QObject::disconnect(connection);
        return page;
    }

    void clear(std::unique_ptr<QQuickItem> page)
    {
        page.reset();
        window.update();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
};

// Made on first use and let go by main while the application still exists: a window outliving it crashes.
std::unique_ptr<Stage> &stageHolder()
{
    static std::unique_ptr<Stage> holder;
    return holder;
}

Stage &stage()
{
    std::unique_ptr<Stage> &holder = stageHolder();
    if (!holder)
        holder = std::make_unique<Stage>();
    return *holder;
}

void openNotePage(benchmark::State &state)
{
    Stage &s = stage();
    if (!s.ready) {
        state.SkipWithError("the note page could not be made");
        return;
    }
    for (auto _ : state) {
        std::unique_ptr<QQuickItem> page = s.place(*s.notePage, {{QStringLiteral("noteId"), kNoteId}});
        state.PauseTiming();
        QQuickItem *title = findNamed(page.get(), QStringLiteral("noteTitle"));
        QQuickItem *body = findNamed(page.get(), QStringLiteral("noteBody"));
        if (!shown(title) || !shown(body) || body->childItems().size() < 2) {
            state.SkipWithError("the first frame did not show the title and the body");
            return;
        }
        s.clear(std::move(page));
        state.ResumeTiming();
    }
}

void openTurnsPage(benchmark::State &state)
{
    Stage &s = stage();
    if (!s.ready) {
        state.SkipWithError("the note page could not be made");
        return;
    }
    for (auto _ : state) {
        std::unique_ptr<QQuickItem> page = s.place(*s.notePage, {{QStringLiteral("noteId"), kTurnsNoteId}});
        state.PauseTiming();
        QQuickItem *title = findNamed(page.get(), QStringLiteral("noteTitle"));
        QQuickItem *turns = findNamed(page.get(), QStringLiteral("transcriptTurns"));
        if (!shown(title) || !shown(turns)) {
            state.SkipWithError("the first frame did not show the title and the turns");
            return;
        }
        s.clear(std::move(page));
        state.ResumeTiming();
    }
}

void openEmptyPage(benchmark::State &state)
{
    Stage &s = stage();
    if (!s.ready) {
        state.SkipWithError("the window could not be made");
        return;
    }
    for (auto _ : state) {
        std::unique_ptr<QQuickItem> page = s.place(*s.emptyPage, {});
        state.PauseTiming();
        s.clear(std::move(page));
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(openNotePage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20)->Repetitions(5);
BENCHMARK(openTurnsPage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20)->Repetitions(5);
BENCHMARK(openEmptyPage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20)->Repetitions(5);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    const int status = bench::runWithGoals(argc, argv, [](const bench::RecordingReporter &times) {
        const std::optional<double> ours = times.msPerIteration("openNotePage");
        const std::optional<double> anchor = times.msPerIteration("openEmptyPage");
        bench::reportGoal("Note page with a 2 h transcript, placed to first frame with title and body, vs an empty page",
                          ours, anchor, "ms", bench::Goal::valueAtMost(100));
        const std::optional<double> turns = times.msPerIteration("openTurnsPage");
        bench::reportGoal("Note page with a 2 h transcript in speaker turns, placed to first frame, vs an empty page",
                          turns, anchor, "ms", bench::Goal::valueAtMost(100));
    });
    stageHolder().reset();
    return status;
}
