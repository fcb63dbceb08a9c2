/*
 * Turns times, speeds and durations into the text and numbers a player bar shows, and compares
 * them with fixed tables. Qt Test runs each slot ending in _data first, then calls the slot of the
 * same name once per row, so a column's name and type must match the QFETCH that reads it. Rows
 * share no state: each passes plain values to one function and compares the result.
 */
#include "features/notes/player_bar/player_bar_format.h"

#include <QTest>

using namespace corvella;
using Ms = std::chrono::milliseconds;

// The bar's time and speed labels, and the numbers its lines and chip show.
class TestPlayerBarFormat : public QObject
{
    Q_OBJECT

private slots:
    // The rows sit on both sides of each change of format: 3'599'999 ms still reads 59:59, and one
    // millisecond more adds an hour field, 1:00:00. Minutes keep two digits under an hour as well,
    // so 7'000 ms reads 00:07.
    void times_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "00:00";
        QTest::newRow("a part of a second is dropped") << qint64(999) << "00:00";
        QTest::newRow("seven seconds") << qint64(7'000) << "00:07";
        QTest::newRow("65 s") << qint64(65'000) << "01:05";
        QTest::newRow("12:30") << qint64(750'000) << "12:30";
        QTest::newRow("just under an hour") << qint64(3'599'999) << "59:59";
        QTest::newRow("one hour") << qint64(3'600'000) << "1:00:00";
        QTest::newRow("3,725 s") << qint64(3'725'000) << "1:02:05";
        // 36'000'000 ms is ten hours and 61'000 ms is 1:01, hence 10:01:01.
        QTest::newRow("hours are not padded past nine") << qint64(36'000'000 + 61'000) << "10:01:01";
        QTest::newRow("negative reads as zero") << qint64(-5'000) << "00:00";
    }
    void times()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(formatPlaybackTime(Ms(ms)), text);
    }

    // Trailing zeros are dropped, so 1.0 reads 1× and 1.5 keeps one decimal. The sign is the
    // multiplication sign, not the letter x.
    void speeds_data()
    {
        QTest::addColumn<double>("speed");
        QTest::addColumn<QString>("label");
        QTest::newRow("0.75") << 0.75 << "0.75×";
        QTest::newRow("1") << 1.0 << "1×";
        QTest::newRow("1.25") << 1.25 << "1.25×";
        QTest::newRow("1.5") << 1.5 << "1.5×";
        QTest::newRow("2") << 2.0 << "2×";
    }
    void speeds()
    {
        QFETCH(double, speed);
        QFETCH(QString, label);
        QCOMPARE(formatPlaybackSpeed(speed), label);
    }

    void theMenuOffersFiveSpeedsInOrder()
    {
        // The extra parentheses keep the commas of the braced list from splitting the macro's
        // arguments.
        QCOMPARE(playbackSpeeds(), (QList<double>{0.75, 1.0, 1.25, 1.5, 2.0}));
    }

    // Progress stays within 0 and 1: 12'000 of 10'000 ms would be 1.2 and is held at 1.0. A
    // duration of zero or less gives 0.0, whatever the position.
    void progress_data()
    {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<double>("progress");
        QTest::newRow("zero duration") << qint64(500) << qint64(0) << 0.0;
        QTest::newRow("negative duration") << qint64(500) << qint64(-10) << 0.0;
        QTest::newRow("half") << qint64(5'000) << qint64(10'000) << 0.5;
        QTest::newRow("past the end is all played") << qint64(12'000) << qint64(10'000) << 1.0;
        QTest::newRow("before the start") << qint64(-1'000) << qint64(10'000) << 0.0;
        QTest::newRow("one millisecond of one") << qint64(1) << qint64(1) << 1.0;
    }
    void progress()
    {
        QFETCH(qint64, position);
        QFETCH(qint64, duration);
        QFETCH(double, progress);
        QCOMPARE(playbackProgress(Ms(position), Ms(duration)), progress);
    }

    // The player's duration counts only with a source loaded and a value above zero; otherwise the
    // entry's seconds are used, and zero when there are none. The third row hands in 61'234 ms
    // without a source and still expects the entry's 60'000.
    void displayDurations_data()
    {
        QTest::addColumn<bool>("hasSource");
        QTest::addColumn<qint64>("playerMs");
        QTest::addColumn<QVariant>("entrySeconds");
        QTest::addColumn<qint64>("shown");
        QTest::newRow("the player's, once it knows") << true << qint64(61'234) << QVariant(60.0) << qint64(61'234);
        QTest::newRow("a source without a duration yet") << true << qint64(0) << QVariant(60.0) << qint64(60'000);
        QTest::newRow("no source: the entry's") << false << qint64(61'234) << QVariant(60.0) << qint64(60'000);
        // 1.2345 s is 1'234.5 ms, so this row tells rounding (1'235) from cutting off (1'234).
        QTest::newRow("the entry's, rounded to ms") << false << qint64(0) << QVariant(1.2345) << qint64(1'235);
        QTest::newRow("neither") << false << qint64(0) << QVariant() << qint64(0);
    }
    void displayDurations()
    {
        QFETCH(bool, hasSource);
        QFETCH(qint64, playerMs);
        QFETCH(QVariant, entrySeconds);
        QFETCH(qint64, shown);
        // An invalid QVariant in the table stands for an entry without a duration, which is not
        // the same input as 0.0 seconds.
        const std::optional<double> seconds = entrySeconds.isValid() ? std::optional(entrySeconds.toDouble()) : std::nullopt;
        QCOMPARE(displayDuration(hasSource, Ms(playerMs), seconds).count(), shown);
    }

    // Position zero is the one case where playing matters: paused there, the chip shows the full
    // 90'000 ms passed by the test below; playing, it shows 0.
    void chipTimes_data()
    {
        QTest::addColumn<bool>("playing");
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("shown");
        QTest::newRow("paused at the start: the whole duration") << false << qint64(0) << qint64(90'000);
        QTest::newRow("playing from the start") << true << qint64(0) << qint64(0);
        QTest::newRow("playing") << true << qint64(4'000) << qint64(4'000);
        QTest::newRow("paused after playing") << false << qint64(4'000) << qint64(4'000);
    }
    void chipTimes()
    {
        QFETCH(bool, playing);
        QFETCH(qint64, position);
        QFETCH(qint64, shown);
        QCOMPARE(chipTime(playing, Ms(position), Ms(90'000)).count(), shown);
    }
};

QTEST_GUILESS_MAIN(TestPlayerBarFormat)
#include "tst_player_bar_format.moc"
