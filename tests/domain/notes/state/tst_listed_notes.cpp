/*
 * Runs ListedNotes and mergePageInto over tables of short note specs and compares the list they
 * leave behind. ListedNotes edits the caller's optional list, not a copy, so the tests build it
 * over `list`, call reindex, make changes through its methods and read the outcome from `*list`. A
 * mark taken between the starting notes and later ones tells the merge which notes a page may
 * drop. verifyIndex holds the index against the list's real positions and order, and applyChange
 * turns the words of a table row into calls.
 */
#include "domain/notes/state/folder_windows.h"
#include "domain/notes/state/listed_notes.h"
#include "domain/notes/state/notes_merge.h"

#include "note_specs.h"

#include <QSet>
#include <QTest>

#include <algorithm>

using namespace corvella;
using namespace note_specs;

namespace {

// Every listed note is found where it sits, and the order the index claims is the list's.
void verifyIndex(const ListedNotes &listed)
{
    const QList<Note> &notes = listed.notes();
    // Compares positions, not mere presence, so an index left one off after an insert or removal
    // fails here, and so does an id listed twice.
    for (qsizetype i = 0; i < notes.size(); ++i)
        QCOMPARE(listed.find(notes.at(i).id()), std::optional<qsizetype>(i));
    QCOMPARE(listed.inOrder(), std::is_sorted(notes.cbegin(), notes.cend(), notesNewerFirst));
}

// One change written "first n:1", "time n:1", "replace n:1", "remove n" or "add a:1,b:2".
void applyChange(ListedNotes &listed, const QString &change)
{
    // Only the first space splits: "add e:5,b:2" gives "add" and "e:5,b:2". After "remove" the
    // rest is a bare id, not a spec with minutes.
    const QString how = change.section(QLatin1Char(' '), 0, 0);
    const QString what = change.section(QLatin1Char(' '), 1);
    if (how == QLatin1String("first"))
        listed.putFirst(noteOf(what));
    else if (how == QLatin1String("time"))
        listed.putByTime(noteOf(what));
    else if (how == QLatin1String("replace"))
        listed.replace(noteOf(what));
    else if (how == QLatin1String("remove"))
        listed.remove(what);
    else if (how == QLatin1String("add"))
        listed.addInOrder(notesOf(what.split(QLatin1Char(','))));
    else
        QFAIL(qPrintable(QStringLiteral("unknown change ") + change));
}

} // namespace

// The notes list changed in place: the merge of a page that rewrites only the part it covers and tells the
// notes listed while the page was fetched from those listed before, and the index that finds each note.
class TestListedNotes : public QObject
{
    Q_OBJECT

private slots:
    void mergeInPlace_data()
    {
        // Notes listed after the fetch began, each where its creation time places it.
        addMergeColumns("meanwhile");

        const QStringList none;
        // n is not in the page but came after the mark, so its absence proves nothing; b, listed
        // before the mark and between minutes 1 and 3, goes.
        QTest::newRow("listed during the fetch inside the page's range: kept")
            << QStringList{"a:1", "b:2", "c:3"} << QStringList{"n:1.5"} << QStringList{"a:1", "c:3"} << false << -1.0
            << "" << none << QStringList{"a:1", "n:1.5", "c:3"} << none;
        QTest::newRow("listed before, missing from the page: dropped")
            << QStringList{"a:1", "b:2", "c:3", "z:60"} << none << QStringList{"a:1", "c:3"} << false << -1.0 << ""
            << none << QStringList{"a:1", "c:3", "z:60"} << none;
        QTest::newRow("listed before, missing, held: kept and read again")
            << QStringList{"a:1", "b:2", "c:3"} << none << QStringList{"a:1", "c:3"} << false << -1.0 << ""
            << QStringList{"b"} << QStringList{"a:1", "b:2", "c:3"} << QStringList{"b"};
        // In a folder's window absence alone does not drop a note: b and c stay though no view
        // holds them, and their ids come back. o belongs to f2, so the f1 page has no say over it.
        QTest::newRow("folder window: missing ones kept and read again, in list order")
            << QStringList{"a:1:f1", "b:2:f1", "o:2.5:f2", "c:3:f1", "d:4:f1"} << none << QStringList{"a:1:f1", "d:4:f1"}
            << false << -1.0 << "f1" << none << QStringList{"a:1:f1", "b:2:f1", "o:2.5:f2", "c:3:f1", "d:4:f1"}
            << QStringList{"b", "c"};
        // With the end reached the range has no lower limit, so y and z go though both are older
        // than the page's only note; x, between them in time, came after the mark.
        QTest::newRow("a page at the list's end: older missing notes dropped, notes listed meanwhile kept")
            << QStringList{"a:1", "y:50", "z:60"} << QStringList{"x:55"} << QStringList{"a:1"} << true << -1.0 << ""
            << none << QStringList{"a:1", "x:55"} << none;
        QTest::newRow("a page at the list's end brings older notes: appended")
            << QStringList{"a:1", "b:2"} << none << QStringList{"b:2", "c:3", "d:4"} << true << 1.5 << "" << none
            << QStringList{"a:1", "b:2", "c:3", "d:4"} << none;
        // The bound includes its own instant: t2 at exactly 10 is dropped, while t4 at the same
        // instant came after the mark. Among equal times the larger id comes first, hence t4, t3,
        // t1.
        QTest::newRow("ties at the upper bound: missing ones dropped, ones listed meanwhile kept")
            << QStringList{"a:1", "t3:10", "t2:10", "t1:10", "c:12", "z:30"} << QStringList{"t4:10"}
            << QStringList{"t3:10", "t1:10", "c:12"} << false << 10.0 << "" << none
            << QStringList{"a:1", "t4:10", "t3:10", "t1:10", "c:12", "z:30"} << none;
        // A page can stop in the middle of notes sharing one instant, so u, tied with the page's
        // oldest note at minute 3, is neither dropped nor read again.
        QTest::newRow("ties at the page's oldest instant: kept for the next page")
            << QStringList{"a:1", "b:2", "u:3", "t:3"} << none << QStringList{"a:1", "b:2", "t:3"} << false << -1.0
            << "" << none << QStringList{"a:1", "b:2", "u:3", "t:3"} << none;
        QTest::newRow("a page's note listed under another creation time: moved to the page's")
            << QStringList{"a:1", "b:2", "m:40"} << none << QStringList{"a:1", "m:1.5", "b:2"} << false << -1.0 << ""
            << none << QStringList{"a:1", "m:1.5", "b:2"} << none;
        QTest::newRow("a list out of order is put in order")
            << QStringList{"z:30", "y:20"} << none << QStringList{"a:1"} << false << -1.0 << "" << none
            << QStringList{"a:1", "y:20", "z:30"} << none;
        // The page covers minutes 10 to 11: x at 10.5 is dropped, w and a are newer than the
        // bound, and c at 12 is older than the page.
        QTest::newRow("an older page leaves the notes above its bound as they are")
            << QStringList{"a:1", "x:10.5", "b:11", "c:12"} << QStringList{"w:0.5"} << QStringList{"k:10", "b:11"}
            << false << 10.0 << "" << none << QStringList{"w:0.5", "a:1", "k:10", "b:11", "c:12"} << none;
    }
    void mergeInPlace()
    {
        QFETCH(QStringList, current);
        QFETCH(QStringList, meanwhile);
        QFETCH(QStringList, merged);
        QFETCH(QStringList, toRevalidate);
        const MergeRow row = currentMergeRow();

        // GIVEN the listed notes, and notes listed after the fetch began
        std::optional<QList<Note>> list = notesOf(current);
        ListedNotes listed(list);
        listed.reindex();
        // Taken after reindex and before the notes of `meanwhile`: set earlier, the starting notes
        // would count as new; set later, the page could drop the new ones.
        const quint64 since = listed.mark();
        for (const QString &spec : std::as_const(meanwhile))
            listed.putByTime(noteOf(spec));

        // WHEN the page is merged in place
        const QStringList revalidate = mergePageInto(
            listed, row.page, row.window, [&](const QString &id) { return !listed.listedSince(id, since); },
            [&](const QString &id) { return row.held.contains(id); });

        // THEN the list is the merged one, in order, and the index finds every note of it
        QCOMPARE(specsOf(*list), merged);
        QCOMPARE(revalidate, toRevalidate);
        QVERIFY(listed.inOrder());
        verifyIndex(listed);
    }

    void indexFollowsEveryChange_data()
    {
        QTest::addColumn<QStringList>("current");
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QStringList>("gone");

        QTest::newRow("listed first and newest: in order") << QStringList{"a:1", "b:2"} << QStringList{"first n:0.5"}
                                                           << QStringList{"n:0.5", "a:1", "b:2"} << QStringList{};
        // putFirst ignores the creation time: o at 5 goes ahead of a at 1, and inOrder has to turn
        // false.
        QTest::newRow("listed first but older: out of order") << QStringList{"a:1", "b:2"} << QStringList{"first o:5"}
                                                              << QStringList{"o:5", "a:1", "b:2"} << QStringList{};
        QTest::newRow("listed first again: one copy, first") << QStringList{"a:1", "b:2"} << QStringList{"first b:2"}
                                                             << QStringList{"b:2", "a:1"} << QStringList{};
        QTest::newRow("listed by time: after the notes of its instant")
            << QStringList{"a:1", "t:2", "b:3"} << QStringList{"time s:2"} << QStringList{"a:1", "t:2", "s:2", "b:3"}
            << QStringList{};
        // replace keeps the position even when the time changes: b at 5 now stands before c at 3,
        // so the list counts as out of order.
        QTest::newRow("a copy with another creation time stays where it was")
            << QStringList{"a:1", "b:2", "c:3"} << QStringList{"replace b:5"} << QStringList{"a:1", "b:5", "c:3"}
            << QStringList{};
        // x is not listed, so removing it changes nothing. c is already listed at 3; listing it at
        // 2.5 must leave one copy with the new time.
        QTest::newRow("removed, then listed again") << QStringList{"a:1", "b:2", "c:3"}
                                                    << QStringList{"remove b", "remove x", "time c:2.5"}
                                                    << QStringList{"a:1", "c:2.5"} << QStringList{"b"};
        QTest::newRow("added in order, the listed ones skipped")
            << QStringList{"a:1", "d:4"} << QStringList{"add e:5,b:2,a:1,b:2"} << QStringList{"a:1", "b:2", "d:4", "e:5"}
            << QStringList{};
        // The first change leaves o:9, a:1, d:4, where b has no clear place by time; adding it
        // also moves o to the end.
        QTest::newRow("added to a list out of order: put in order first")
            << QStringList{"a:1", "d:4"} << QStringList{"first o:9", "add b:2"} << QStringList{"a:1", "b:2", "d:4", "o:9"}
            << QStringList{};
    }
    void indexFollowsEveryChange()
    {
        QFETCH(QStringList, current);
        QFETCH(QStringList, changes);
        QFETCH(QStringList, after);
        QFETCH(QStringList, gone);

        std::optional<QList<Note>> list = notesOf(current);
        ListedNotes listed(list);
        // Built once here; from then on each change has to keep the index current by itself, as no
        // later reindex would cover a missed update.
        listed.reindex();
        for (const QString &change : std::as_const(changes))
            applyChange(listed, change);

        QCOMPARE(specsOf(*list), after);
        verifyIndex(listed);
        // Checked apart because verifyIndex asks only for ids still in the list and would not
        // notice a leftover entry.
        for (const QString &id : std::as_const(gone)) {
            QVERIFY(!listed.contains(id));
            QVERIFY(!listed.find(id).has_value());
        }
    }

    void aListWithoutValueGetsOneWithItsFirstNote()
    {
        std::optional<QList<Note>> list;
        ListedNotes listed(list);
        listed.reindex();
        QCOMPARE(listed.size(), 0);
        QVERIFY(!listed.remove(QStringLiteral("a")).has_value());
        QVERIFY(!list.has_value());
        listed.putFirst(noteOf(QStringLiteral("a:1")));
        QVERIFY(list.has_value());
        QCOMPARE(specsOf(*list), QStringList{"a:1"});
    }

    void notesListedBeforeAMarkKeepTheirMomentAcrossChanges()
    {
        // GIVEN a listed note and a mark
        std::optional<QList<Note>> list = notesOf({QStringLiteral("a:1"), QStringLiteral("b:2")});
        ListedNotes listed(list);
        listed.reindex();
        const quint64 since = listed.mark();
        // WHEN it is replaced, listed first again and the list is replaced whole
        listed.replace(noteOf(QStringLiteral("a:1.5")));
        listed.putFirst(noteOf(QStringLiteral("a:1.5")));
        *list = notesOf({QStringLiteral("a:1.5"), QStringLiteral("b:2"), QStringLiteral("c:3")});
        // The list was replaced behind the index, so it has to be rebuilt. That keeps the moments
        // of a and b, already known, and gives the new c one after the mark.
        listed.reindex();
        // THEN it still counts as listed before the mark; a note new since then does not, nor one removed and
        // listed again
        QVERIFY(!listed.listedSince(QStringLiteral("a"), since));
        QVERIFY(listed.listedSince(QStringLiteral("c"), since));
        // Removing a note forgets its moment, so b gets a new one when listed again.
        listed.remove(QStringLiteral("b"));
        listed.putByTime(noteOf(QStringLiteral("b:2")));
        QVERIFY(listed.listedSince(QStringLiteral("b"), since));
    }
};

QTEST_GUILESS_MAIN(TestListedNotes)
#include "tst_listed_notes.moc"
