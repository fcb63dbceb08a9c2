// The week card: what the last seven days added up to.
#include "core/l10n/app_localizations.h"
#include "features/home/home_week.h"
#include "home_fixture.h"

#include <QTest>

using namespace corvella;
using corvella::testing::homeNote;
using corvella::testing::homeNow;

using CompletedTimes = std::optional<QList<std::optional<QDateTime>>>;
Q_DECLARE_METATYPE(CompletedTimes)

class TestHomeWeek : public QObject
{
    Q_OBJECT

private:
    // The expected texts below are the English ones, including singular and plural forms.
    const AppLocalizations &en() { return lookupAppLocalizations(QStringLiteral("en")); }

private slots:
    void audioDuration_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        // 29 / 60 is just under half a minute and gives 0, while 30 / 60 is exactly half and goes
        // up to 1.
        QTest::newRow("29 s rounds down") << 29.0 << "0 min";
        QTest::newRow("30 s rounds half away from zero") << 30.0 << "1 min";
        QTest::newRow("60 s") << 60.0 << "1 min";
        QTest::newRow("90 s") << 90.0 << "2 min";
        QTest::newRow("45 min") << 2700.0 << "45 min";
        // 3570 / 60 is 59.5 and rounds to 60 minutes, shown as "1 hr". Rounding has to come before
        // the split into hours, or this would read "60 min". Likewise 3630 s is 60.5, so 61
        // minutes.
        QTest::newRow("3570 s") << 3570.0 << "1 hr";
        QTest::newRow("3630 s") << 3630.0 << "1 hr 1 min";
        QTest::newRow("1 hr 5 min") << 3900.0 << "1 hr 5 min";
        // Whole hours drop the minutes part.
        QTest::newRow("2 hr") << 7200.0 << "2 hr";
    }
    void audioDuration()
    {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(audioDurationText(en(), seconds), text);
    }

    void weekLine_data()
    {
        QTest::addColumn<QList<double>>("audio");
        QTest::addColumn<int>("done");
        QTest::addColumn<QString>("line");
        QTest::newRow("nothing") << QList<double>() << 0 << "0 notes · 0 to-dos done";
        // The audio part needs at least 60 s in total. 59 s would round to 1 minute, but the check
        // is on the seconds and not on the rounded text.
        QTest::newRow("59 s: no audio part") << QList<double>{59} << 1 << "1 note · 1 to-do done";
        QTest::newRow("60 s") << QList<double>{60} << 2 << "1 note · 1 min of audio · 2 to-dos done";
        // The limit applies to the sum: each note alone is under 60 s, together they have 90 s,
        // which rounds to 2 min.
        QTest::newRow("90 s over two notes") << QList<double>{45, 45} << 0 << "2 notes · 2 min of audio · 0 to-dos done";
        QTest::newRow("3570 s") << QList<double>{3570} << 0 << "1 note · 1 hr of audio · 0 to-dos done";
        QTest::newRow("3630 s") << QList<double>{3000, 630} << 0 << "2 notes · 1 hr 1 min of audio · 0 to-dos done";
    }
    void weekLine()
    {
        QFETCH(QList<double>, audio);
        QFETCH(int, done);
        QFETCH(QString, line);
        const QDateTime now = homeNow();
        QList<Note> notes;
        // One note per audio value, all an hour old and so well within the week; the current list
        // size serves as a unique id.
        for (double seconds : audio)
            notes.append(homeNote(QString::number(notes.size()), now.addSecs(-3600), false, seconds));
        QList<std::optional<QDateTime>> completed;
        for (int i = 0; i < done; ++i)
            completed.append(now.addDays(-1));
        // Qualified because the slot of the same name hides the free function inside the class.
        QCOMPARE(corvella::weekLine(en(), summariseWeek(notes, completed, now)), line);
    }

    void summaryCutsOffAtSevenDays()
    {
        // GIVEN notes and to-dos on both sides of the seven-day cut-off, and one without audio
        const QDateTime now = homeNow();
        const QDateTime cutoff = now.addSecs(-604800);
        // The notes left out carry 600 s of audio each, so counting one by mistake shows up in the
        // audio sum as well as in the count.
        const QList<Note> notes{
            homeNote("inside", cutoff.addMSecs(1), false, 120),
            homeNote("no audio", now.addDays(-2)),
            homeNote("exactly 7 d", cutoff, false, 600),
            homeNote("older", now.addDays(-9), false, 600),
        };
        // Only the first entry counts: the second lies exactly on the cut-off, the third is
        // without a time and the last is too old.
        const QList<std::optional<QDateTime>> completed{now.addDays(-1), cutoff, std::nullopt, now.addDays(-10)};
        // WHEN the week is summed up
        const HomeWeekSummary summary = summariseWeek(notes, completed, now);
        // THEN only what lies strictly after the cut-off counts; a missing duration counts 0 and a to-do
        // without a completion time does not count
        QCOMPARE(summary.notes, 2);
        QCOMPARE(summary.audioSeconds, 120.0);
        QCOMPARE(summary.doneTodos, 1);
    }

    // QDateTime stops at milliseconds, so the edge is built from microseconds. Moving the note by
    // a single microsecond brings it in, which would fail if the comparison dropped to
    // milliseconds.
    void noteExactlySevenDaysOldToTheMicrosecondIsOut()
    {
        const QDateTime now = homeNow();
        NoteFields fields;
        fields.id = QStringLiteral("edge");
        // The qint64 cast keeps the product in 64 bits; 604800 x 1000000 does not fit into a
        // 32-bit int.
        fields.createdAt = Timestamp::fromUsecsSinceEpoch(now.toMSecsSinceEpoch() * 1000 - qint64(604800) * 1'000'000);
        QCOMPARE(summariseWeek({Note(fields)}, std::nullopt, now).notes, 0);
        fields.createdAt = Timestamp::fromUsecsSinceEpoch(fields.createdAt.usecsSinceEpoch() + 1);
        QCOMPARE(summariseWeek({Note(fields)}, std::nullopt, now).notes, 1);
    }

    void toDosNotLoadedCountNone()
    {
        const QDateTime now = homeNow();
        // An absent list means the to-dos are not loaded, which differs from an empty list but
        // gives the same count of 0.
        QCOMPARE(summariseWeek({homeNote("a", now)}, std::nullopt, now).doneTodos, 0);
        QCOMPARE(corvella::weekLine(en(), summariseWeek({homeNote("a", now)}, std::nullopt, now)),
                 QStringLiteral("1 note · 0 to-dos done"));
    }
};

QTEST_GUILESS_MAIN(TestHomeWeek)
#include "tst_home_week.moc"
