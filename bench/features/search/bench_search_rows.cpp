// A keystroke in the search shown in a window: the body under the field holds a count line and the device's
// 300 matches for "pla" (the newest first), and the next letter, "plan", keeps 240 of them, the top twenty
// among them; the next body is applied to the rows and drawn (the window grabbed); offscreen. The rows keep
// the matches they share with the last body around its start and end. The anchor replaces the whole body, as
// the rows did before they compared the bodies, in the same window in the same run. The two sides take turns in
// rounds, after both have been warmed up.
// Goal: at most 1.0x the anchor.
#include "bench_window.h"
#include "features/search/screen/search_rows_model.h"

#include <QAbstractListModel>
#include <QQmlComponent>
#include <QQuickItem>

#include <benchmark/benchmark.h>

#include <memory>

using namespace corvella;
using bench::BenchWindow;
using bench::benchStage;

namespace {

constexpr int kMatches = 300;
constexpr int kKeptAtTop = 20;
// Even numbers of keystrokes, so that each run starts from the wide body.
constexpr int kKeystrokesPerRun = 50;
// Untimed keystrokes at the start of each run, once its list shows: the list drawn last was the other side's.
constexpr int kLeadInKeystrokes = 4;
constexpr int kRounds = 15;

Note matchNote(int i)
{
    NoteFields fields;
    fields.id = QStringLiteral("note-%1").arg(i, 5, 10, QLatin1Char('0'));
    fields.title = QStringLiteral("Launch plan review %1").arg(i);
    fields.createdAt = Timestamp::fromDateTime(QDateTime(QDate(2024, 6, 30), QTime(18, 0)).addSecs(-3600LL * i));
    return Note(std::move(fields));
}

// The two bodies typed in turn: every match of "pla", then those of "plan" (every fifth after the top twenty
// drops out).
struct Bodies
{
    QList<SearchRow> wide;
    QList<SearchRow> narrow;

    Bodies()
    {
        QList<Note> notes;
        for (int i = 0; i < kMatches; ++i)
            notes.append(matchNote(i));
        wide.append(countLine(kMatches));
        narrow.append(countLine(0));
        for (int i = 0; i < kMatches; ++i) {
            SearchRow row;
            row.kind = SearchRow::Kind::noteResult;
            row.note = notes.at(i);
            row.excerpt = QStringLiteral("…agreed to move the launch plan by one week…");
            wide.append(row);
            if (i < kKeptAtTop || i % 5 != 0)
                narrow.append(row);
        }
        narrow[0] = countLine(int(narrow.size()) - 1);
    }

    static SearchRow countLine(int count)
    {
        SearchRow row;
        row.kind = SearchRow::Kind::countLine;
        row.text = QStringLiteral("%1 notes on this device").arg(count);
        return row;
    }
};

// The body as the rows held it before they compared bodies: replaced whole, with the roles the view reads.
class ReplacedRows : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        const SearchRow &row = m_rows.at(index.row());
        switch (role) {
        case SearchRowsModel::KindRole: return int(row.kind);
        case SearchRowsModel::TextRole: return row.text;
        case SearchRowsModel::ExcerptRole: return row.excerpt;
        case SearchRowsModel::NoteRole: return row.note ? QVariant::fromValue(*row.note) : QVariant();
        default: return {};
        }
    }
    QHash<int, QByteArray> roleNames() const override
    {
        return {{SearchRowsModel::KindRole, "kind"}, {SearchRowsModel::TextRole, "text"},
                {SearchRowsModel::ExcerptRole, "excerpt"}, {SearchRowsModel::NoteRole, "note"}};
    }
    void setRows(QList<SearchRow> rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }

private:
    QList<SearchRow> m_rows;
};

struct Stage
{
    BenchWindow stage{420, 800};
    Bodies bodies;
    SearchRowsModel rows;
    ReplacedRows replaced;
    std::unique_ptr<QQuickItem> view;
    std::unique_ptr<QQuickItem> anchorView;
    bool narrowShown = false;
    bool ready = false;

    Stage()
    {
        QQmlComponent list(&stage.engine());
        list.setData("import QtQuick\n"
                     "ListView {\n"
                     "  property var rows\n"
                     "  model: rows\n"
                     "  delegate: Rectangle {\n"
                     "    required property int kind\n"
                     "    required property string text\n"
                     "    required property string excerpt\n"
                     "    required property var note\n"
                     "    width: ListView.view.width; height: kind === 5 ? 32 : 88; radius: 12; border.width: kind === 5 ? 0 : 1\n"
                     "    Text { x: 16; y: 10; width: parent.width - 32; text: note ? note.title : parent.text;"
                     " elide: Text.ElideRight }\n"
                     "    Text { x: 16; y: 36; width: parent.width - 32; visible: note !== undefined; text: excerpt;"
                     " wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight }\n"
                     "  }\n"
                     "}\n",
                     QUrl());
        rows.setRows(bodies.wide);
        replaced.setRows(bodies.wide);
        view = stage.place(list, {{QStringLiteral("rows"), QVariant::fromValue<QObject *>(&rows)}}, false);
        anchorView = stage.place(list, {{QStringLiteral("rows"), QVariant::fromValue<QObject *>(&replaced)}}, false);
        ready = view && anchorView;
    }

    void showOnly(QQuickItem *item)
    {
        view->setVisible(item == view.get());
        anchorView->setVisible(item == anchorView.get());
        stage.drawNow();
    }

    // The body of the next keystroke: a letter typed, or taken back.
    QList<SearchRow> nextBody()
    {
        narrowShown = !narrowShown;
        return narrowShown ? bodies.narrow : bodies.wide;
    }

    // One keystroke's body, applied by our rows, or (the anchor) replacing the body whole, and drawn.
    void apply(bool anchor, QList<SearchRow> next)
    {
        if (anchor)
            replaced.setRows(std::move(next));
        else
            rows.setRows(std::move(next));
        stage.drawNow();
    }

    // Shows the side's list and types a few keystrokes there, untimed.
    void lead(bool anchor, int count)
    {
        showOnly(anchor ? anchorView.get() : view.get());
        for (int i = 0; i < count; ++i)
            apply(anchor, nextBody());
    }

    // Before the first round: both sides' runs made a few times over, so that neither is the one that runs the
    // engine's and the allocator's first keystrokes.
    void warmUp()
    {
        if (!ready)
            return;
        for (int i = 0; i < 4; ++i) {
            lead(false, kKeystrokesPerRun);
            lead(true, kKeystrokesPerRun);
        }
    }
};

void keystrokesToFrames(benchmark::State &state, bool anchor)
{
    Stage &s = benchStage<Stage>();
    if (!s.ready) {
        state.SkipWithError("the window could not be made");
        return;
    }
    s.lead(anchor, kLeadInKeystrokes);
    for (auto _ : state) {
        state.PauseTiming();
        QList<SearchRow> next = s.nextBody();
        state.ResumeTiming();
        s.apply(anchor, std::move(next));
    }
}

void keystrokeToFrame(benchmark::State &state)
{
    keystrokesToFrames(state, false);
}

void keystrokeToFrameReplacingTheBody(benchmark::State &state)
{
    keystrokesToFrames(state, true);
}

} // namespace

BENCHMARK(keystrokeToFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kKeystrokesPerRun);
BENCHMARK(keystrokeToFrameReplacingTheBody)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kKeystrokesPerRun);

int main(int argc, char **argv)
{
    const bench::Rounds rounds{kRounds, [] { benchStage<Stage>().warmUp(); }};
    return bench::runOffscreenBenchmarksInRounds<Stage>(argc, argv, rounds, [](const bench::RecordingReporter &times) {
        bench::reportRatioGoal("Search keystroke keeping 240 of 300 matches, body applied to the frame, vs the body replaced",
                               times.msPerIteration("keystrokeToFrame"), times.msPerIteration("keystrokeToFrameReplacingTheBody"),
                               "ms", 1.0);
    });
}
