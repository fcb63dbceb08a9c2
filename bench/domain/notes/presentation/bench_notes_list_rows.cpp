// A list of notes shown in a window while one shown note is edited: 10,000 notes in day sections in a list view
// of the notes list's width, one note near the top given a new record (a new title), applied to the rows and
// drawn (the window grabbed); offscreen. The rows announce only the row whose note changed. The anchor applies
// the same list and then announces every row as changed, as the rows did before they compared the notes, in
// the same window in the same run. The two sides take turns in rounds, after both have been warmed up.
// Goal: at most 1.0x the anchor.
#include "bench_window.h"
#include "domain/notes/presentation/notes_list_rows.h"

#include <QQmlComponent>
#include <QQuickItem>

#include <benchmark/benchmark.h>

#include <memory>

using namespace corvella;
using bench::BenchWindow;
using bench::benchStage;

namespace {

constexpr int kNotes = 10000;
constexpr int kNotesPerDay = 25;
constexpr int kEdited = 2;
constexpr int kEditsPerRun = 50;
// Untimed edits at the start of each run, once its list shows: the list drawn last was the other side's.
constexpr int kLeadInEdits = 4;
constexpr int kRounds = 15;

Note listNote(int i, int edit)
{
    NoteFields fields;
    fields.id = QStringLiteral("note-%1").arg(i, 5, 10, QLatin1Char('0'));
    fields.title = QStringLiteral("Weekly planning %1, take %2").arg(i).arg(edit);
    fields.originalText = QStringLiteral("We went through the launch plan and agreed to move it by one week.");
    fields.createdAt = Timestamp::fromDateTime(QDateTime(QDate(2024, 6, 30), QTime(18, 0)).addSecs(-3600LL * i));
    return Note(std::move(fields));
}

QList<NotesListRows::Row> listRows()
{
    QList<NotesListRows::Row> rows;
    rows.reserve(kNotes);
    for (int i = 0; i < kNotes; ++i)
        rows.append({listNote(i, 0), QStringLiteral("day-%1").arg(i / kNotesPerDay)});
    return rows;
}

// The rows as they were before they compared the notes: every row announced after each list.
class EveryRowAnnounced : public NotesListRows
{
public:
    using NotesListRows::NotesListRows;
    void setRowsAnnouncingAll(QList<Row> next)
    {
        setRows(std::move(next));
        if (!rows().isEmpty())
            emit dataChanged(index(0), index(int(rows().size()) - 1), {NoteRole});
    }
};

struct Stage
{
    BenchWindow stage{420, 800};
    NotesListRows rows;
    EveryRowAnnounced everyRow;
    std::unique_ptr<QQuickItem> view;
    std::unique_ptr<QQuickItem> anchorView;
    QList<NotesListRows::Row> shown = listRows();
    int edits = 0;
    bool ready = false;

    Stage()
    {
        QQmlComponent list(&stage.engine());
        list.setData("import QtQuick\n"
                     "ListView {\n"
                     "  property var rows\n"
                     "  model: rows\n"
                     "  section.property: \"section\"\n"
                     "  section.delegate: Text { required property string section; height: 40; text: section }\n"
                     "  delegate: Rectangle {\n"
                     "    required property var note\n"
                     "    width: ListView.view.width; height: 96; radius: 12; border.width: 1\n"
                     "    Text { x: 16; y: 12; width: parent.width - 32; text: note.title; elide: Text.ElideRight }\n"
                     "    Text { x: 16; y: 40; width: parent.width - 32; text: note.originalText; wrapMode: Text.Wrap;"
                     " maximumLineCount: 2; elide: Text.ElideRight }\n"
                     "  }\n"
                     "}\n",
                     QUrl());
        rows.setRows(shown);
        everyRow.setRows(shown);
        view = stage.place(list, {{QStringLiteral("rows"), QVariant::fromValue<QObject *>(&rows)}}, false);
        anchorView = stage.place(list, {{QStringLiteral("rows"), QVariant::fromValue<QObject *>(&everyRow)}}, false);
        ready = view && anchorView;
    }

    // Shows one of the two lists alone and waits for a frame of it.
    void showOnly(QQuickItem *item)
    {
        view->setVisible(item == view.get());
        anchorView->setVisible(item == anchorView.get());
        stage.drawNow();
    }

    // The shown list with the edited note given a new record.
    QList<NotesListRows::Row> edited()
    {
        QList<NotesListRows::Row> next = shown;
        next[kEdited].note = listNote(kEdited, ++edits);
        shown = next;
        return next;
    }

    // One edit, applied by our rows, or (the anchor) with every row announced, and drawn.
    void apply(bool anchor, QList<NotesListRows::Row> next)
    {
        if (anchor)
            everyRow.setRowsAnnouncingAll(std::move(next));
        else
            rows.setRows(std::move(next));
        stage.drawNow();
    }

    // Shows the side's list and makes a few edits there, untimed.
    void lead(bool anchor, int count)
    {
        showOnly(anchor ? anchorView.get() : view.get());
        for (int i = 0; i < count; ++i)
            apply(anchor, edited());
    }

    // Before the first round: both sides' runs made a few times over, so that neither is the one that runs the
    // engine's and the allocator's first edits.
    void warmUp()
    {
        if (!ready)
            return;
        for (int i = 0; i < 4; ++i) {
            lead(false, kEditsPerRun);
            lead(true, kEditsPerRun);
        }
    }
};

void editsToFrames(benchmark::State &state, bool anchor)
{
    Stage &s = benchStage<Stage>();
    if (!s.ready) {
        state.SkipWithError("the window could not be made");
        return;
    }
    s.lead(anchor, kLeadInEdits);
    for (auto _ : state) {
        state.PauseTiming();
        QList<NotesListRows::Row> next = s.edited();
        state.ResumeTiming();
        s.apply(anchor, std::move(next));
    }
}

void editOneShownNote(benchmark::State &state)
{
    editsToFrames(state, false);
}

void editOneShownNoteAnnouncingEveryRow(benchmark::State &state)
{
    editsToFrames(state, true);
}

} // namespace

BENCHMARK(editOneShownNote)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kEditsPerRun);
BENCHMARK(editOneShownNoteAnnouncingEveryRow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kEditsPerRun);

int main(int argc, char **argv)
{
    const bench::Rounds rounds{kRounds, [] { benchStage<Stage>().warmUp(); }};
    return bench::runOffscreenBenchmarksInRounds<Stage>(argc, argv, rounds, [](const bench::RecordingReporter &times) {
        bench::reportRatioGoal("One shown note edited in a 10,000-note list, applied to the frame, vs every row announced",
                               times.msPerIteration("editOneShownNote"),
                               times.msPerIteration("editOneShownNoteAnnouncingEveryRow"), "ms", 1.0);
    });
}
