// A list of notes shown in a window while one shown note is edited: 10,000 notes in day sections in a list view
// of the notes list's width, one note near the top given a new record (a new title), applied to the rows and
// drawn (the window grabbed); offscreen. The rows announce only the row whose note changed. The anchor applies
// the same list and then announces every row as changed, as the rows did before they compared the notes, in
// the same window in the same run.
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
};

void editOneShownNote(benchmark::State &state)
{
    Stage &s = benchStage<Stage>();
    if (!s.ready) {
        state.SkipWithError("the window could not be made");
        return;
    }
    s.showOnly(s.view.get());
    for (auto _ : state) {
        state.PauseTiming();
        QList<NotesListRows::Row> next = s.edited();
        state.ResumeTiming();
        s.rows.setRows(std::move(next));
        s.stage.drawNow();
    }
}

void editOneShownNoteAnnouncingEveryRow(benchmark::State &state)
{
    Stage &s = benchStage<Stage>();
    if (!s.ready) {
        state.SkipWithError("the window could not be made");
        return;
    }
    s.showOnly(s.anchorView.get());
    for (auto _ : state) {
        state.PauseTiming();
        QList<NotesListRows::Row> next = s.edited();
        state.ResumeTiming();
        s.everyRow.setRowsAnnouncingAll(std::move(next));
        s.stage.drawNow();
    }
}

} // namespace

BENCHMARK(editOneShownNote)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50)->Repetitions(5);
BENCHMARK(editOneShownNoteAnnouncingEveryRow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50)->Repetitions(5);

int main(int argc, char **argv)
{
    return bench::runOffscreenBenchmarks<Stage>(argc, argv, [](const bench::RecordingReporter &times) {
        bench::reportRatioGoal("One shown note edited in a 10,000-note list, applied to the frame, vs every row announced",
                               times.msPerIteration("editOneShownNote"),
                               times.msPerIteration("editOneShownNoteAnnouncingEveryRow"), "ms", 1.0);
    });
}
