/*
 * Feeds mergePage one table row at a time and compares the list and the ids to read again that it
 * returns. A row's current notes become the listed ones; those named in `listedMeanwhile` are
 * taken out of a copy, the known notes, so that a note can be dropped for being missing only if it
 * was there when the fetch began. A further test checks with tiesAt how many of a window's notes
 * share one instant.
 */
#include "domain/notes/state/folder_windows.h"
#include "domain/notes/state/notes_merge.h"

#include "note_specs.h"

#include <QSet>
#include <QTest>

using namespace corvella;

using namespace note_specs;

// The merge of a fetched page into the loaded notes: what the page replaces, what it adds, which listed
// notes it drops or keeps to be read again, and the order of the result.
class TestNotesMerge : public QObject
{
    Q_OBJECT

private slots:
    void mergePage_data()
    {
        // Ids of current notes that were listed only while the page was on its way.
        addMergeColumns("listedMeanwhile");

        const QStringList none;
        QTest::newRow("the page's copy replaces the listed one")
            << QStringList{"a:1", "b:2"} << none << QStringList{"a:1:f9", "b:2"} << true << -1.0 << "" << none
            << QStringList{"a:1:f9", "b:2"} << none;
        QTest::newRow("new notes slot in by creation time")
            << QStringList{"a:1", "c:5"} << none << QStringList{"a:1", "b:3", "c:5"} << false << -1.0 << "" << none
            << QStringList{"a:1", "b:3", "c:5"} << none;
        QTest::newRow("missing inside the page's range: dropped")
            << QStringList{"a:1", "b:2", "c:3"} << none << QStringList{"a:1", "c:3"} << false << -1.0 << "" << none
            << QStringList{"a:1", "c:3"} << none;
        QTest::newRow("missing but held by a view: kept and read again")
            << QStringList{"a:1", "b:2", "c:3"} << none << QStringList{"a:1", "c:3"} << false << -1.0 << ""
            << QStringList{"b"} << QStringList{"a:1", "b:2", "c:3"} << QStringList{"b"};
        // The page ends at b, minute 2, without reaching the list's end, so it tells nothing about
        // z at 60.
        QTest::newRow("older than the page: kept")
            << QStringList{"a:1", "b:2", "z:60"} << none << QStringList{"a:1", "b:2"} << false << -1.0 << "" << none
            << QStringList{"a:1", "b:2", "z:60"} << none;
        // t shares minute 2 with b, the page's oldest note, and may simply not have fitted in. It
        // comes out ahead of b because its id is larger.
        QTest::newRow("at the page's oldest instant: kept, the next page covers it")
            << QStringList{"a:1", "b:2", "t:2"} << none << QStringList{"a:1", "b:2"} << false << -1.0 << "" << none
            << QStringList{"a:1", "t:2", "b:2"} << none;
        // With the end reached nothing older can exist beyond the page, so z goes here, unlike in
        // the row where it is merely older than the page.
        QTest::newRow("the end reached: older missing notes dropped")
            << QStringList{"a:1", "z:60"} << none << QStringList{"a:1"} << true << -1.0 << "" << none
            << QStringList{"a:1"} << none;
        QTest::newRow("listed while the page was fetched: kept")
            << QStringList{"a:1", "n:1.5", "b:2"} << QStringList{"n"} << QStringList{"a:1", "b:2"} << false << -1.0
            << "" << none << QStringList{"a:1", "n:1.5", "b:2"} << none;
        // The page covers minutes 10 to 11: a is newer than the bound, x at 10.5 falls inside and
        // is dropped, c at 12 is older than the page.
        QTest::newRow("older page: notes above its bound kept, missing ones below it dropped")
            << QStringList{"a:1", "x:10.5", "b:11", "c:12"} << none << QStringList{"k:10", "b:11"} << false << 10.0
            << "" << none << QStringList{"a:1", "k:10", "b:11", "c:12"} << none;
        QTest::newRow("folder window: a missing note is kept and read again")
            << QStringList{"a:1:f1", "b:2:f1", "c:3:f1"} << none << QStringList{"a:1:f1", "c:3:f1"} << false << -1.0
            << "f1" << none << QStringList{"a:1:f1", "b:2:f1", "c:3:f1"} << QStringList{"b"};
        // o and u lie within the page's time range but outside f1, so they are neither dropped nor
        // read again.
        QTest::newRow("folder window: notes of other windows untouched")
            << QStringList{"a:1:f1", "o:2:f2", "u:2.5", "c:3:f1"} << none << QStringList{"a:1:f1", "c:3:f1"} << false
            << -1.0 << "f1" << none << QStringList{"a:1:f1", "o:2:f2", "u:2.5", "c:3:f1"} << none;
        QTest::newRow("unfiled window: filed notes untouched, a missing unfiled one read again")
            << QStringList{"a:1", "f:2:f1", "b:3", "c:4"} << none << QStringList{"a:1", "c:4"} << false << -1.0
            << kUnfiledFolderKey << none << QStringList{"a:1", "f:2:f1", "b:3", "c:4"} << QStringList{"b"};
        QTest::newRow("kept notes out of order come out sorted")
            << QStringList{"z:30", "y:20"} << none << QStringList{"a:1"} << false << -1.0 << "" << none
            << QStringList{"a:1", "y:20", "z:30"} << none;
        // a was listed meanwhile and survives; it ties with b at minute 5, and b, the larger id,
        // goes first.
        QTest::newRow("same instant: the larger id first")
            << QStringList{"a:5"} << QStringList{"a"} << QStringList{"b:5", "c:6"} << false << -1.0 << "" << none
            << QStringList{"b:5", "a:5", "c:6"} << none;
    }
    void mergePage()
    {
        QFETCH(QStringList, current);
        QFETCH(QStringList, listedMeanwhile);
        QFETCH(QStringList, merged);
        QFETCH(QStringList, toRevalidate);
        const MergeRow row = currentMergeRow();

        const QList<Note> listed = notesOf(current);
        // A copy, because mergePage needs both lists: `listed` whole, with the notes that came
        // meanwhile, and `known` without them. Taking them out of `listed` would lose them from
        // the result.
        QList<Note> known = listed;
        known.removeIf([&](const Note &note) { return listedMeanwhile.contains(note.id()); });
        const auto isHeld = [&](const QString &id) { return row.held.contains(id); };
        const MergedPage result = corvella::mergePage(listed, row.page, known, row.window, isHeld);

        QCOMPARE(specsOf(result.notes), merged);
        QCOMPARE(result.toRevalidate, toRevalidate);
    }

    void tiesCountOnlyTheWindowsNotesAtTheInstant_data()
    {
        QTest::addColumn<QStringList>("notes");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("ties");
        // b, c and d sit at minute 2, whether filed or not, which makes 3; the f1 window below
        // counts d alone.
        QTest::newRow("all notes") << QStringList{"a:1", "b:2", "c:2", "d:2:f1", "e:3"} << "" << 3;
        QTest::newRow("one folder") << QStringList{"a:1", "b:2", "c:2", "d:2:f1", "e:3"} << "f1" << 1;
        QTest::newRow("none at the instant") << QStringList{"a:1", "e:3"} << "" << 0;
    }
    void tiesCountOnlyTheWindowsNotesAtTheInstant()
    {
        QFETCH(QStringList, notes);
        QFETCH(QString, folder);
        QFETCH(int, ties);
        // Left empty for the all-notes window, where no note is ruled out by its folder.
        NoteScopeTest inScope;
        if (!folder.isEmpty())
            inScope = [folder](const Note &note) { return isInFolderWindow(folder, note); };
        // The note t only supplies the instant; built by the same arithmetic as the row's notes,
        // it matches those at minute 2 to the microsecond.
        QCOMPARE(tiesAt(notesOf(notes), noteOf(QStringLiteral("t:2")).createdAt(), inScope), ties);
    }
};

QTEST_GUILESS_MAIN(TestNotesMerge)
#include "tst_notes_merge.moc"
