// Which notes the notes list shows, in which order and under which day labels; the folder bar's count and
// the note beside the list.
#include "core/l10n/app_localizations.h"
#include "core/models/folder_key.h"
#include "domain/folder_notes/listing/notes_list_view.h"
#include "notes_list_fixture.h"

#include <QtTest>

#include <ctime>

using namespace corvella;
using corvella::testing::listNote;

namespace {

QStringList idsOf(const QList<Note> &notes)
{
    QStringList ids;
    for (const Note &note : notes)
        ids.append(note.id());
    return ids;
}

// Qt::LocalTime takes the zone in force, so these values rely on initTestCase having set it; Qt
// Test runs that before the data functions too. The default hour is noon, well away from the day
// borders that some cases set on purpose.
QDateTime local(int year, int month, int day, int hour = 12, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::LocalTime);
}

} // namespace

class TestNotesListView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A zone with daylight saving, so that a 23-hour day exists.
        qputenv("TZ", "Europe/Berlin");
        // POSIX does not require localtime_r to read TZ again, so the new value is applied here
        // before the first local time is built.
        tzset();
    }

    void sortsNewestFirstWithTiesByIdDescending()
    {
        // Four notes share this time, so only their ids can order them. The input is shuffled, so
        // a function that returned it as it came would fail.
        const QDateTime same = local(2024, 6, 3);
        const QList<Note> notes{
            listNote("a", same), listNote("old", local(2024, 6, 1)), listNote("B", same), listNote("b", same),
            listNote("new", local(2024, 6, 4)), listNote("ab", same),
        };
        // Lower-case letters come after upper-case ones in code units: "b" > "ab" > "a" > "B".
        QCOMPARE(idsOf(sortNewestFirst(notes)), QStringList({"new", "b", "ab", "a", "B", "old"}));
    }

    void applyQuery_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("only spaces keeps all in order") << "   \t " << QStringList{"n1", "n2", "n3"};
        QTest::newRow("empty keeps all") << "" << QStringList{"n1", "n2", "n3"};
        // Case is ignored and the double space adds no word: n1 has "budget" in its title and
        // "review" in its transcript, so the words may match in different fields.
        QTest::newRow("one word in title, another in transcript") << "BUDGET  review" << QStringList{"n1"};
        QTest::newRow("word inside another word") << "view" << QStringList{"n1", "n3"};
        QTest::newRow("word in summary") << "quarterly" << QStringList{"n2"};
        QTest::newRow("every word must match") << "budget holiday" << QStringList{};
        QTest::newRow("no accent folding") << "cafe" << QStringList{};
    }

    void applyQuery()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        // With equal times, sorting would put n3 first by id. The expected n1, n2, n3 therefore
        // shows that the filter keeps the order it is given.
        const QDateTime t = local(2024, 6, 3);
        const QList<Note> notes{
            listNote("n1", t, "Budget", "we will review the numbers"),
            listNote("n2", t, "Café visit", "coffee", std::nullopt, QStringLiteral("Quarterly goals")),
            listNote("n3", t, "Holiday plan", "we preview the trip"),
        };
        // The qualifier is needed because the test method of the same name hides the free function
        // inside this class.
        QCOMPARE(idsOf(corvella::applyQuery(notes, query)), expected);
    }

    void inActiveFolder_data()
    {
        QTest::addColumn<QString>("noteFolder");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("expected");

        // An empty noteFolder is an unfiled note; an empty filter is all notes.
        QTest::newRow("all notes keeps filed") << "f1" << "" << true;
        QTest::newRow("all notes keeps unfiled") << "" << "" << true;
        // The key for unfiled notes is a filter value of its own: it selects notes with no folder
        // id, while a missing filter lets both kinds through.
        QTest::newRow("unfiled keeps unfiled") << "" << kUnfiledFolderKey << true;
        QTest::newRow("unfiled drops filed") << "f1" << kUnfiledFolderKey << false;
        QTest::newRow("folder keeps its own") << "f1" << "f1" << true;
        QTest::newRow("folder drops another") << "f2" << "f1" << false;
        QTest::newRow("folder drops unfiled") << "" << "f1" << false;
    }

    void inActiveFolder()
    {
        QFETCH(QString, noteFolder);
        QFETCH(QString, filter);
        QFETCH(bool, expected);
        // Data columns are plain strings, so the empty one is turned into std::nullopt: the
        // function sees an absent folder, not a folder with an empty id.
        const Note note = listNote("n", local(2024, 6, 3), {}, {},
                                   noteFolder.isEmpty() ? std::nullopt : std::optional<QString>(noteFolder));
        const std::optional<QString> key = filter.isEmpty() ? std::nullopt : std::optional<QString>(filter);
        QCOMPARE(corvella::inActiveFolder(note, key), expected);
    }

    void groupsByLocalDateInFirstSeenOrder()
    {
        // Sorted first because groups follow the order in which days are first met. In UTC, two
        // hours behind here, "early" would fall on 2 June at 22:10 and join "before", so the
        // expected groups hold only for local dates.
        const QList<Note> notes = sortNewestFirst({
            listNote("late", local(2024, 6, 3, 23, 50)),
            listNote("early", local(2024, 6, 3, 0, 10)),
            listNote("before", local(2024, 6, 2, 23, 59)),
        });
        const QList<NoteDayGroup> groups = groupByDate(notes);
        QCOMPARE(groups.size(), 2);
        QCOMPARE(groups.at(0).key, QStringLiteral("2024-06-03"));
        QCOMPARE(idsOf(groups.at(0).notes), QStringList({"late", "early"}));
        QCOMPARE(groups.at(1).key, QStringLiteral("2024-06-02"));
    }

    // Labels depend on the distance in calendar days, not in hours. From 31 March 10:00 to 1 April
    // 00:30 is 14.5 hours, and midnight to midnight that day is 23, so whole 24-hour spans would
    // give 0 and the label "Today".
    void sectionLabel_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QDateTime>("createdAt");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("expected");

        const QDateTime now = local(2024, 6, 12, 9); // a Wednesday
        QTest::newRow("today") << "en" << local(2024, 6, 12, 0, 5) << now << "Today";
        QTest::newRow("future is today") << "en" << local(2024, 6, 20) << now << "Today";
        QTest::newRow("yesterday late evening") << "en" << local(2024, 6, 11, 23, 59) << now << "Yesterday";
        // Six days back is the last day named by its weekday; seven days back is again a
        // Wednesday, like now, so from there the date is shown.
        QTest::newRow("6 days is the weekday") << "en" << local(2024, 6, 6) << now << "Thursday";
        QTest::newRow("7 days is month and day") << "en" << local(2024, 6, 5) << now << "Jun 5";
        QTest::newRow("earlier year has the year") << "en" << local(2023, 12, 31) << now << "Dec 31, 2023";
        QTest::newRow("my today") << "my" << local(2024, 6, 12) << now << "ဒီနေ့";
        QTest::newRow("my 6 days") << "my" << local(2024, 6, 6) << now << "ကြာသပတေး";
        QTest::newRow("my this year has the day word") << "my" << local(2024, 6, 5) << now << "ဇွန် 5 ရက်";
        QTest::newRow("my earlier year has no day word") << "my" << local(2023, 12, 31) << now << "ဒီ 31, 2023";
        // 31 March 2024 had 23 hours in this zone: its midnight is less than 24 hours before the next one.
        QTest::newRow("short daylight-saving day is yesterday")
            << "en" << local(2024, 3, 31, 10) << local(2024, 4, 1, 0, 30) << "Yesterday";
    }

    void sectionLabel()
    {
        QFETCH(QString, language);
        QFETCH(QDateTime, createdAt);
        QFETCH(QDateTime, now);
        QFETCH(QString, expected);
        QCOMPARE(notesSectionLabel(lookupAppLocalizations(language), createdAt, now), expected);
    }

    // The rows fix which source wins. Exact server counts come first, even before the window is
    // loaded. Without them an unloaded window gives nothing; a loaded one gives its total while
    // more pages remain or it came from the cache, and otherwise the number of visible notes.
    void folderBarCount_data()
    {
        QTest::addColumn<bool>("haveCounts");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<bool>("hasMore");
        QTest::addColumn<bool>("fromCache");
        QTest::addColumn<int>("total"); // -1: unknown
        QTest::addColumn<int>("expected"); // -1: no count

        QTest::newRow("server counts win") << true << true << false << false << false << -1 << 7;
        QTest::newRow("cache counts ignored, not loaded") << true << false << false << false << false << 120 << -1;
        QTest::newRow("not loaded shows nothing") << false << false << false << true << false << 120 << -1;
        QTest::newRow("more to load shows window total") << false << false << true << true << false << 120 << 120;
        QTest::newRow("more to load, total unknown") << false << false << true << true << false << -1 << -1;
        QTest::newRow("from cache shows window total") << false << false << true << false << true << 9 << 9;
        QTest::newRow("fully loaded shows the visible notes") << false << false << true << false << false << 120 << 3;
    }

    void folderBarCount()
    {
        QFETCH(bool, haveCounts);
        QFETCH(bool, exact);
        QFETCH(bool, loaded);
        QFETCH(bool, hasMore);
        QFETCH(bool, fromCache);
        QFETCH(int, total);
        QFETCH(int, expected);
        std::optional<FolderCounts> counts;
        // The sources hold different numbers, 7 for f1, 10 in total, 1 unfiled and 3 visible, so a
        // wrong choice shows in the result.
        if (haveCounts)
            counts = FolderCounts(10, 1, {{QStringLiteral("f1"), 7}}, exact);
        FolderViewState window;
        window.loaded = loaded;
        window.hasMore = hasMore;
        window.fromCache = fromCache;
        if (total >= 0)
            window.total = total;
        const std::optional<int> count = corvella::folderBarCount(QStringLiteral("f1"), counts, window, 3);
        QCOMPARE(count.value_or(-1), expected);
    }

    void paneNote_data()
    {
        QTest::addColumn<QString>("requested"); // empty: none
        QTest::addColumn<QStringList>("visible");
        QTest::addColumn<QString>("expected"); // empty: none

        QTest::newRow("no request shows newest") << "" << QStringList{"n1", "n2"} << "n1";
        QTest::newRow("shown request") << "n2" << QStringList{"n1", "n2"} << "n2";
        QTest::newRow("request not shown falls back") << "gone" << QStringList{"n1", "n2"} << "n1";
        QTest::newRow("nothing shown") << "n2" << QStringList{} << "";
    }

    void paneNote()
    {
        QFETCH(QString, requested);
        QFETCH(QStringList, visible);
        QFETCH(QString, expected);
        QList<Note> notes;
        for (const QString &id : visible)
            notes.append(listNote(id, local(2024, 6, 3)));
        const std::optional<QString> request = requested.isEmpty() ? std::nullopt : std::optional<QString>(requested);
        // An absent id becomes a null QString, which Qt compares equal to the empty text in the
        // column.
        QCOMPARE(paneNoteId(request, notes).value_or(QString()), expected);
    }

    // Both limits are inclusive, so each is tested one unit below and at its value. A split width
    // is a tablet width as well, as 1200 shows.
    void layoutWidths_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<bool>("split");

        QTest::newRow("599") << 599.0 << false << false;
        QTest::newRow("600") << 600.0 << true << false;
        QTest::newRow("1199") << 1199.0 << true << false;
        QTest::newRow("1200") << 1200.0 << true << true;
    }

    void layoutWidths()
    {
        QFETCH(double, width);
        QFETCH(bool, tablet);
        QFETCH(bool, split);
        QCOMPARE(isTabletWidth(width), tablet);
        QCOMPARE(isSplitWidth(width), split);
    }

    // The rows fit 40 times the scale, with the scale held between 1.0 and 1.4, and at least 44
    // with a chip. So 1.0 with a chip gives 44, while 1.2 gives 48 with or without one.
    void sectionHeaderHeight_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("chip");
        QTest::addColumn<double>("expected");

        QTest::newRow("normal") << 1.0 << false << 40.0;
        QTest::newRow("normal with chip") << 1.0 << true << 44.0;
        QTest::newRow("small scale held at 1.0") << 0.8 << false << 40.0;
        QTest::newRow("1.2") << 1.2 << false << 48.0;
        QTest::newRow("1.2 with chip") << 1.2 << true << 48.0;
        QTest::newRow("1.4") << 1.4 << false << 56.0;
        QTest::newRow("large scale held at 1.4") << 2.0 << true << 56.0;
    }

    void sectionHeaderHeight()
    {
        QFETCH(double, scale);
        QFETCH(bool, chip);
        QFETCH(double, expected);
        // QCOMPARE allows a small relative difference between doubles, so rounding in a product
        // such as 40 times 1.4 does not fail the row.
        QCOMPARE(corvella::sectionHeaderHeight(scale, chip), expected);
    }
};

QTEST_GUILESS_MAIN(TestNotesListView)
#include "tst_notes_list_view.moc"
