/*
 * Checks the arithmetic that turns a pointer position on the waveform into a playback time, and
 * the stepping and spoken value of the accessibility slider. Tables feed positions, widths and
 * durations into the free functions, with -1 standing for "no seek". The slider test chains them
 * in the order a step needs: add the step, clamp to the duration, then format the result.
 */
#include "features/notes/player_bar/waveform_scrub.h"

#include <QTest>

using namespace corvella;
using Ms = std::chrono::milliseconds;

// Where a press or drag on the waveform seeks, and what the accessibility slider reads and steps to.
class TestWaveformScrub : public QObject
{
    Q_OBJECT

private slots:
    // The target is x / width × duration, held within the recording: 50 / 200 × 30,000 = 7,500 ms.
    // A drag may leave the waveform on either side, so x is not limited beforehand.
    void seeks_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("width");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<qint64>("target"); // -1: nothing happens
        QTest::newRow("left edge") << 0.0 << 200.0 << qint64(30'000) << qint64(0);
        QTest::newRow("right edge") << 200.0 << 200.0 << qint64(30'000) << qint64(30'000);
        QTest::newRow("middle") << 50.0 << 200.0 << qint64(30'000) << qint64(7'500);
        // 1,000 / 3 is 333.33…, which becomes 333 whole milliseconds.
        QTest::newRow("rounded to whole ms") << 1.0 << 3.0 << qint64(1'000) << qint64(333);
        QTest::newRow("dragged past the right") << 260.0 << 200.0 << qint64(30'000) << qint64(30'000);
        QTest::newRow("dragged past the left") << -40.0 << 200.0 << qint64(30'000) << qint64(0);
        // Without a positive width there is no ratio to compute, so the result is no seek at all,
        // which differs from a seek to 0.
        QTest::newRow("zero width") << 10.0 << 0.0 << qint64(30'000) << qint64(-1);
        QTest::newRow("negative width") << 10.0 << -5.0 << qint64(30'000) << qint64(-1);
        QTest::newRow("zero duration, left") << 10.0 << 200.0 << qint64(0) << qint64(0);
        // An unknown duration is treated as 1 ms, so the right edge gives 1, while 10 / 200 of it
        // in the row above rounds to 0.
        QTest::newRow("zero duration, right") << 200.0 << 200.0 << qint64(0) << qint64(1);
    }
    void seeks()
    {
        QFETCH(double, x);
        QFETCH(double, width);
        QFETCH(qint64, duration);
        QFETCH(qint64, target);
        const std::optional<Ms> seek = seekFromDx(x, width, Ms(duration));
        QCOMPARE(seek ? seek->count() : qint64(-1), target);
    }

    void clamps_data()
    {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<qint64>("clamped");
        QTest::newRow("negative") << qint64(-6'000) << qint64(30'000) << qint64(0);
        QTest::newRow("inside") << qint64(12'000) << qint64(30'000) << qint64(12'000);
        QTest::newRow("past the end") << qint64(35'000) << qint64(30'000) << qint64(30'000);
        // A duration of 0 sets no upper limit; using it as one would throw every position back to
        // the start.
        QTest::newRow("unknown duration keeps it") << qint64(35'000) << qint64(0) << qint64(35'000);
    }
    void clamps()
    {
        QFETCH(qint64, position);
        QFETCH(qint64, duration);
        QFETCH(qint64, clamped);
        QCOMPARE(clampTo(Ms(position), Ms(duration)).count(), clamped);
    }

    void sliderSteps_data()
    {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<int>("direction");
        QTest::addColumn<qint64>("target");
        QTest::addColumn<QString>("value");
        QTest::newRow("increase 5 s before the end") << qint64(25'000) << 1 << qint64(30'000) << "00:30 of 00:30";
        QTest::newRow("decrease at 4 s") << qint64(4'000) << -1 << qint64(0) << "00:00 of 00:30";
        QTest::newRow("increase in the middle") << qint64(10'000) << 1 << qint64(20'000) << "00:20 of 00:30";
    }
    void sliderSteps()
    {
        QFETCH(qint64, position);
        QFETCH(int, direction);
        QFETCH(qint64, target);
        QFETCH(QString, value);
        // The step is 10 s, as the middle row shows. Near the ends the raw sum leaves the range,
        // 25,000 + 10,000 = 35,000 and 4,000 − 10,000 = −6,000, so it must be clamped before it is
        // compared or read out.
        const Ms stepped = clampTo(Ms(position) + direction * kScrubStep, Ms(30'000));
        QCOMPARE(stepped.count(), target);
        QCOMPARE(scrubberValueText(stepped, Ms(30'000), QStringLiteral("en")), value);
    }

    // The same two times, 65,000 ms (01:05) and 750,000 ms (12:30), are used for both languages,
    // so a swapped order of the arguments would show.
    void theBurmeseValuePutsTheDurationFirst()
    {
        QCOMPARE(scrubberValueText(Ms(65'000), Ms(750'000), QStringLiteral("en")), QStringLiteral("01:05 of 12:30"));
        QCOMPARE(scrubberValueText(Ms(65'000), Ms(750'000), QStringLiteral("my")), QStringLiteral("12:30 ထဲက 01:05"));
    }
};

QTEST_GUILESS_MAIN(TestWaveformScrub)
#include "tst_waveform_scrub.moc"
