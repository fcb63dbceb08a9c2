// What the home screen derives from the notes, the profile and the clock.
#include "core/l10n/app_localizations.h"
#include "core/l10n/date_format.h"
#include "features/home/home_rules.h"
#include "home_fixture.h"

#include <QTest>

using namespace corvella;
using corvella::testing::homeNote;
using corvella::testing::homeNow;

// The functions tested here get the notes and the time as arguments, so each rule is checked at
// its exact edge without a backend or a window.
class TestHomeRules : public QObject
{
    Q_OBJECT

private:
    const AppLocalizations &en() { return lookupAppLocalizations(QStringLiteral("en")); }
    // The Burmese texts, used to show that a rule holds in a second language and that its texts
    // are translated.
    const AppLocalizations &my() { return lookupAppLocalizations(QStringLiteral("my")); }

private slots:
    void greetingFollowsTheLocalHour_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("greeting");
        // Morning runs from 00:00 up to noon, afternoon starts at 12:00 sharp and evening at 17:00
        // sharp, lasting until midnight. Each change has a row on the minute before and on the
        // minute itself.
        QTest::newRow("midnight") << QTime(0, 0) << "Good morning";
        QTest::newRow("11:59") << QTime(11, 59) << "Good morning";
        QTest::newRow("12:00") << QTime(12, 0) << "Good afternoon";
        QTest::newRow("16:59") << QTime(16, 59) << "Good afternoon";
        QTest::newRow("17:00") << QTime(17, 0) << "Good evening";
        QTest::newRow("23:59") << QTime(23, 59) << "Good evening";
    }
    void greetingFollowsTheLocalHour()
    {
        QFETCH(QTime, time);
        QFETCH(QString, greeting);
        QCOMPARE(homeGreeting(en(), QDateTime(QDate(2026, 5, 14), time, Qt::LocalTime)), greeting);
        // The same moment given in UTC is read in local time.
        QCOMPARE(homeGreeting(en(), QDateTime(QDate(2026, 5, 14), time, Qt::LocalTime).toUTC()), greeting);
    }

    void greetingIsInBurmese()
    {
        // 18:00 falls in the evening range of the table above.
        QCOMPARE(homeGreeting(my(), QDateTime(QDate(2026, 5, 14), QTime(18, 0), Qt::LocalTime)),
                 QStringLiteral("မင်္ဂလာညနေခင်းပါ"));
    }

    void useCaseFollowsAFixedOrder_data()
    {
        QTest::addColumn<QStringList>("useCases");
        QTest::addColumn<QString>("useCase");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("emptyTitle");
        QTest::newRow("none") << QStringList() << QString() << "Ready when you are" << "Record your first note!";
        // A use case the app does not know is treated as if none were chosen.
        QTest::newRow("unknown only") << QStringList{"gaming"} << QString() << "Ready when you are"
                                      << "Record your first note!";
        // In this row and the next two the winner stands last in the list, so taking the first
        // entry would fail. Together they put meetings above personal, lectures above work, and
        // work above personal.
        QTest::newRow("personal and meetings: meetings wins")
            << QStringList{"personal", "meetings"} << "meetings" << "Ready to capture your meetings"
            << "Record your first meeting";
        QTest::newRow("work and lectures: lectures wins")
            << QStringList{"work", "lectures"} << "lectures" << "Ready for your next class" << "Record your first lecture";
        QTest::newRow("personal and work: work wins")
            << QStringList{"personal", "work"} << "work" << "Ready for productive notes" << "Record your first work note";
        // "other" is passed over and the search goes on to the next known entry.
        QTest::newRow("personal") << QStringList{"other", "personal"} << "personal" << "Ready to capture your thoughts"
                                  << "Record your first thought";
    }
    void useCaseFollowsAFixedOrder()
    {
        QFETCH(QStringList, useCases);
        QFETCH(QString, useCase);
        QFETCH(QString, subtitle);
        QFETCH(QString, emptyTitle);
        // No use case becomes an empty string to match the rows.
        QCOMPARE(primaryUseCase(useCases).value_or(QString()), useCase);
        QCOMPARE(useCaseSubtitle(en(), useCases), subtitle);
        QCOMPARE(corvella::emptyStateTitle(en(), useCases), emptyTitle);
        // Catches a Burmese subtitle that falls back to the English text.
        QVERIFY(useCaseSubtitle(my(), useCases) != subtitle);
    }

    void weeklyLine_data()
    {
        QTest::addColumn<int>("thisWeek");
        QTest::addColumn<int>("total");
        QTest::addColumn<bool>("morePages");
        QTest::addColumn<QString>("line");
        QTest::newRow("n of total") << 3 << 12 << false << "3 notes this week · 12 total";
        QTest::newRow("one of total") << 1 << 12 << false << "1 note this week · 12 total";
        QTest::newRow("none of total") << 0 << 12 << false << "0 notes this week · 12 total";
        // With more pages to load, 50 is only what has arrived so far, so the line leaves the
        // total out instead of showing a number that is too low.
        QTest::newRow("partial pages: no total") << 3 << 50 << true << "3 notes this week";
        QTest::newRow("partial pages, one") << 1 << 50 << true << "1 note this week";
        // Zero takes the plural form, and only one takes the singular.
        QTest::newRow("partial pages, none") << 0 << 50 << true << "0 notes this week";
    }
    void weeklyLine()
    {
        QFETCH(int, thisWeek);
        QFETCH(int, total);
        QFETCH(bool, morePages);
        QFETCH(QString, line);
        // The namespace is needed: inside the class the plain name finds the slot weeklyLine and
        // hides the free function.
        QCOMPARE(corvella::weeklyLine(en(), thisWeek, total, morePages), line);
        // The Burmese line must hold its word for the total exactly when all pages are loaded.
        QCOMPARE(corvella::weeklyLine(my(), thisWeek, total, morePages).contains(QStringLiteral("စုစုပေါင်း")), !morePages);
    }

    void thisWeekIsLessThanSevenWholeDays_data()
    {
        QTest::addColumn<qint64>("ageSeconds");
        QTest::addColumn<int>("counted");
        // The casts are needed because a value streamed into a row must have exactly the type its
        // column was declared with.
        QTest::newRow("just now") << qint64(0) << 1;
        QTest::newRow("6 d 23 h") << qint64(6 * 86400 + 23 * 3600) << 1;
        // 7 x 86400 is 604800 s. A note aged 604799 s still counts and one aged 604800 s does not,
        // so the comparison is strict.
        QTest::newRow("one second short of 7 d") << qint64(7 * 86400 - 1) << 1;
        QTest::newRow("exactly 7 d") << qint64(7 * 86400) << 0;
        QTest::newRow("8 d") << qint64(8 * 86400) << 0;
    }
    void thisWeekIsLessThanSevenWholeDays()
    {
        QFETCH(qint64, ageSeconds);
        QFETCH(int, counted);
        const QDateTime now = homeNow();
        // With a single note the count is simply 1 or 0, for inside or outside the week.
        QCOMPARE(notesThisWeek({homeNote("a", now.addSecs(-ageSeconds))}, now), counted);
    }

    void sampleNotesAreListedButNotCounted()
    {
        // GIVEN 12 real notes, 3 of them from the last seven days, and the sample note from today
        const QDateTime now = homeNow();
        // The last argument marks the sample. At one minute old it is newer than every real note,
        // so it must come first in the recent list.
        QList<Note> notes{homeNote("sample", now.addSecs(-60), true)};
        // For i of 0 to 2 the notes are 0, 1 and 2 days old, plus ten minutes. From i = 3 on the
        // age is 10 + i days, so 13 to 21, far outside the week.
        for (int i = 0; i < 12; ++i)
            notes.append(homeNote(QStringLiteral("n%1").arg(i, 2, 10, QLatin1Char('0')), now.addDays(i < 3 ? -i : -10 - i).addSecs(-600)));
        // WHEN the home screen derives its values
        const QList<Note> real = realNotes(notes);
        // THEN the count leaves the sample out and the list keeps it
        QCOMPARE(real.size(), 12);
        QCOMPARE(notesThisWeek(real, now), 3);
        // Both numbers come from the filtered list. Passing the unfiltered one would give 4 this
        // week and 13 in total.
        QCOMPARE(corvella::weeklyLine(en(), notesThisWeek(real, now), int(real.size()), false),
                 QStringLiteral("3 notes this week · 12 total"));
        // Takes the full list, not the filtered one, since the sample should be seen.
        QCOMPARE(recentNotes(notes).first().id(), QStringLiteral("sample"));
    }

    void recentNotesAreTheNewestFifteenWithTiesByDescendingId()
    {
        // GIVEN 40 notes, two of them created at the same moment as the newest
        const QDateTime now = homeNow();
        QList<Note> notes;
        // m00 is one hour old, m01 two hours, and so on to m37 at 38 hours; the zero padding keeps
        // the ids in the same order as the numbers.
        for (int i = 0; i < 38; ++i)
            notes.append(homeNote(QStringLiteral("m%1").arg(i, 2, 10, QLatin1Char('0')), now.addSecs(-3600 * (i + 1))));
        // The ties are added last and in ascending order, so the expected result needs real
        // sorting by time and then by id. Keeping the input order would put a-tie first.
        notes.append(homeNote(QStringLiteral("a-tie"), now));
        notes.append(homeNote(QStringLiteral("b-tie"), now));
        // WHEN the recent notes are taken
        const QList<Note> recent = recentNotes(notes);
        // THEN 15 remain, newest first, the tie by descending id
        QCOMPARE(recent.size(), kHomeRecentLimit);
        QCOMPARE(recent.at(0).id(), QStringLiteral("b-tie"));
        QCOMPARE(recent.at(1).id(), QStringLiteral("a-tie"));
        QCOMPARE(recent.at(2).id(), QStringLiteral("m00"));
        // Two ties plus the 13 notes m00 to m12 make up the 15.
        QCOMPARE(recent.last().id(), QStringLiteral("m12"));
        // Starts at 1 to compare each note with the one before it; equal times are allowed because
        // of the tie.
        for (qsizetype i = 1; i < recent.size(); ++i)
            QVERIFY(recent.at(i - 1).createdAt() >= recent.at(i).createdAt());
    }

    void recentNotesKeepShortLists()
    {
        const QDateTime now = homeNow();
        // Fewer notes than the limit are returned as they are, and an empty list is valid input.
        QCOMPARE(recentNotes({}).size(), 0);
        QCOMPARE(recentNotes({homeNote("a", now), homeNote("b", now.addDays(-1))}).size(), 2);
    }

    void sectionsAreLocalDaysInOrderOfFirstAppearance()
    {
        // GIVEN notes just before and after local midnight, and one from the day before
        const QDate day(2026, 5, 14);
        // "late" and "earlier" are only ten minutes apart but fall on different local days, while
        // "earlier" and "morning" are almost 16 hours apart and share one. Four notes therefore
        // give three sections.
        const QList<Note> notes{
            homeNote("late", QDateTime(day, QTime(0, 5), Qt::LocalTime)),
            homeNote("earlier", QDateTime(day.addDays(-1), QTime(23, 55), Qt::LocalTime)),
            homeNote("morning", QDateTime(day.addDays(-1), QTime(8, 0), Qt::LocalTime)),
            homeNote("before", QDateTime(day.addDays(-2), QTime(12, 0), Qt::LocalTime)),
        };
        // WHEN they are grouped by their section key
        QStringList keys;
        for (const Note &note : recentNotes(notes)) {
            // The key is the local date as year, month and day. It is built from local time, so
            // the result holds in whatever time zone the test runs.
            const QString key = noteSectionKey(note.createdAt().toDateTime());
            // Only the first appearance adds a key, so the sections inherit the newest-first order
            // of recentNotes and need no sorting of their own.
            if (!keys.contains(key))
                keys.append(key);
        }
        // THEN one section per local day, newest first
        QCOMPARE(keys, (QStringList{"2026-05-14", "2026-05-13", "2026-05-12"}));
    }

    void twoColumns_data()
    {
        QTest::addColumn<double>("window");
        QTest::addColumn<double>("sidebar");
        QTest::addColumn<bool>("two");
        // The space left beside the sidebar has to reach 860: 1123 - 264 is 859 and stays single,
        // 1124 - 264 is 860 and splits. The rail rows hit the same edge with 943 - 84 and 944 -
        // 84.
        QTest::newRow("1123 expanded") << 1123.0 << 264.0 << false;
        QTest::newRow("1124 expanded") << 1124.0 << 264.0 << true;
        QTest::newRow("1300 expanded") << 1300.0 << 264.0 << true;
        QTest::newRow("1100 expanded") << 1100.0 << 264.0 << false;
        QTest::newRow("943 rail") << 943.0 << 84.0 << false;
        QTest::newRow("944 rail") << 944.0 << 84.0 << true;
        // Without a sidebar 904 would pass the 860 limit, yet it stays single. The window itself
        // must also be at least 905 wide, so both conditions have to hold.
        QTest::newRow("904 with no sidebar") << 904.0 << 0.0 << false;
        QTest::newRow("905 with no sidebar") << 905.0 << 0.0 << true;
        QTest::newRow("600 rail") << 600.0 << 84.0 << false;
        QTest::newRow("390 narrow") << 390.0 << 0.0 << false;
    }
    void twoColumns()
    {
        QFETCH(double, window);
        QFETCH(double, sidebar);
        QFETCH(bool, two);
        // The window comes first and the sidebar second; both are doubles, so swapping them would
        // compile.
        QCOMPARE(homeTwoColumns(window, sidebar), two);
    }

    void sideColumnWidth_data()
    {
        QTest::addColumn<double>("given");
        QTest::addColumn<double>("side");
        // The width jumps from 320 to 360 at 940 and does not grow in between or after. The 860
        // row is the narrowest space at which two columns appear at all.
        QTest::newRow("939") << 939.0 << 320.0;
        QTest::newRow("940") << 940.0 << 360.0;
        QTest::newRow("860") << 860.0 << 320.0;
        QTest::newRow("1120") << 1120.0 << 360.0;
    }
    void sideColumnWidth()
    {
        QFETCH(double, given);
        QFETCH(double, side);
        QCOMPARE(homeSideColumnWidth(given), side);
    }
};

QTEST_GUILESS_MAIN(TestHomeRules)
#include "tst_home_rules.moc"
