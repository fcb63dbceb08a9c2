// Time-of-day phrases, note dates and recording lengths as cards, the palette and the note page show them.
#include "core/l10n/app_localizations.h"
#include "domain/notes/presentation/note_time_phrases.h"

#include <QtTest>

using namespace corvella;

// Expected texts are fixed strings, so the tests build their times in the local zone and pass in
// the current time where the year matters. The results then do not depend on where or when they
// run.
class TestNoteTimePhrases : public QObject
{
    Q_OBJECT

private slots:
    void timeOfDay_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<QString>("expected");

        // Hour 0 is shown as 12, not 0, on the twelve-hour clock.
        QTest::newRow("en 00:05 is after midnight") << "en" << 0 << 5 << "12:05 AM";
        QTest::newRow("en 11:59 morning") << "en" << 11 << 59 << "11:59 AM";
        QTest::newRow("en 12:00 noon") << "en" << 12 << 0 << "12:00 PM";
        QTest::newRow("en 15:59") << "en" << 15 << 59 << "3:59 PM";
        QTest::newRow("en 16:00") << "en" << 16 << 0 << "4:00 PM";
        QTest::newRow("en 19:00") << "en" << 19 << 0 << "7:00 PM";
        // Burmese puts a word for the part of the day before the time. The rows sit on both sides
        // of the changes at 16:00 and 19:00: 15:59 still has the noon word, 16:00 the evening one.
        QTest::newRow("my 00:05 morning") << "my" << 0 << 5 << "နံနက် 12:05";
        QTest::newRow("my 12:00 noon") << "my" << 12 << 0 << "နေ့လယ် 12:00";
        QTest::newRow("my 15:59 still noon") << "my" << 15 << 59 << "နေ့လယ် 3:59";
        QTest::newRow("my 16:00 evening") << "my" << 16 << 0 << "ညနေ 4:00";
        QTest::newRow("my 18:59 evening") << "my" << 18 << 59 << "ညနေ 6:59";
        QTest::newRow("my 19:00 night") << "my" << 19 << 0 << "ည 7:00";
        QTest::newRow("my 23:30 night") << "my" << 23 << 30 << "ည 11:30";
    }

    void timeOfDay()
    {
        QFETCH(QString, language);
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(QString, expected);
        const QDateTime time(QDate(2024, 6, 3), QTime(hour, minute), Qt::LocalTime);
        QCOMPARE(formatNoteTimeOfDay(lookupAppLocalizations(language), time), expected);
    }

    // toUTC() keeps the instant but changes the clock reading. In a zone 6:30 ahead of UTC, 00:05
    // becomes 17:35 of the day before, so the formatter has to convert back before it reads the
    // hour.
    void timeOfDayUsesLocalTime()
    {
        // GIVEN a time stored in UTC
        const QDateTime local(QDate(2024, 6, 3), QTime(0, 5), Qt::LocalTime);
        // THEN the phrase is that of the local clock
        QCOMPARE(formatNoteTimeOfDay(lookupAppLocalizations(QStringLiteral("en")), local.toUTC()), QStringLiteral("12:05 AM"));
    }

    void dateTime_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<QString>("expected");

        // The two dates share month and day, so the year is what decides the format. It is left
        // out when it equals that of the "now" in dateTime(), which is in 2026.
        const QDateTime earlier(QDate(2023, 3, 5), QTime(9, 7), Qt::LocalTime);
        const QDateTime thisYear(QDate(2026, 3, 5), QTime(21, 7), Qt::LocalTime);
        const QString myMarch = QStringLiteral("မတ်");
        QTest::newRow("en earlier year") << "en" << earlier << "Mar 5, 2023 · 9:07 AM";
        QTest::newRow("my earlier year puts the year first")
            << "my" << earlier << QStringLiteral("2023 %1 5 ရက် · နံနက် 9:07").arg(myMarch);
        QTest::newRow("en this year") << "en" << thisYear << "Mar 5 · 9:07 PM";
        QTest::newRow("my this year") << "my" << thisYear << QStringLiteral("%1 5 ရက် · ည 9:07").arg(myMarch);
    }

    void dateTime()
    {
        QFETCH(QString, language);
        QFETCH(QDateTime, time);
        QFETCH(QString, expected);
        const QDateTime now(QDate(2026, 12, 16), QTime(10, 0), Qt::LocalTime);
        QCOMPARE(formatNoteDateTime(lookupAppLocalizations(language), time, now), expected);
    }

    void duration_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("expected");

        // Minutes run past 59 instead of carrying into hours: 3725 is 62 × 60 + 5.
        QTest::newRow("no hour field") << 3725.0 << "62:05";
        // Rounding has to come before the split into minutes and seconds. 59.5 becomes 60 and then
        // 1:00; splitting first could give 0:60.
        QTest::newRow("half rounds up") << 59.5 << "1:00";
        QTest::newRow("just under a half rounds down") << 0.4 << "0:00";
        QTest::newRow("zero") << 0.0 << "0:00";
        QTest::newRow("seconds keep two digits") << 65.0 << "1:05";
        QTest::newRow("negative is nothing") << -3.0 << "0:00";
        // NaN needs its own row because it compares false with every number, so a check for
        // seconds below zero does not catch it.
        QTest::newRow("not a number is nothing") << std::nan("") << "0:00";
    }

    void duration()
    {
        QFETCH(double, seconds);
        QFETCH(QString, expected);
        QCOMPARE(fmtDuration(seconds), expected);
    }
};

QTEST_GUILESS_MAIN(TestNoteTimePhrases)
#include "tst_note_time_phrases.moc"
