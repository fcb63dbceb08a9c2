/*
 * Checks the rules that turn a stream of microphone levels into a meter position, two live hints
 * and a verdict for the mic check. Time is counted in samples and not taken from a clock: one call
 * of add stands for 50 ms, so 140 samples are 7000 ms. Input for the hints and the verdict is
 * written as runs of equal levels, fed to a fresh monitor, and compared either after a run or by
 * the exact sample at which a hint changes. The thresholds and their meter positions are also
 * tested without a monitor.
 */
#include "domain/audio/metering/level_monitor.h"

#include <QList>
#include <QPair>
#include <QTest>

#include <cmath>
#include <limits>

using namespace corvella;

// QTest keeps column values in QVariants, so the verdict type must be known to the metatype system
// to serve as a column.
Q_DECLARE_METATYPE(corvella::LevelVerdict)

namespace {

// Runs of samples: (how many, level in dBFS).
using Runs = QList<QPair<int, double>>;

// The four levels lie in different zones of the default thresholds: silent below -50, faint
// between -50 and -45, good between -45 and -10, and clip above -1.
constexpr double kFaint = -48;
constexpr double kSilent = -55;
constexpr double kGood = -30;
constexpr double kClip = -0.5;

AudioLevelMonitor defaultMonitor()
{
    // -72 is not above the faint threshold, so the quiet threshold becomes -45, as in the first
    // row of thresholdsForPlatform.
    return AudioLevelMonitor(AudioLevelThresholds::forPlatform(-72));
}

Runs repeated(const Runs &pattern, int times)
{
    Runs runs;
    for (int i = 0; i < times; ++i)
        runs += pattern;
    return runs;
}

// Feeds the runs and gives the 1-based number of the sample after which the low-volume hint first changed
// to `to`, or -1 when it never did.
int sampleWhereLowVolumeBecomes(AudioLevelMonitor &monitor, const Runs &runs, bool to)
{
    int fed = 0;
    for (const auto &[count, db] : runs) {
        for (int i = 0; i < count; ++i) {
            monitor.add(db);
            ++fed;
            // The hint is looked at after every sample, so the result is exact. A monitor already
            // in the wanted state would give 1, so callers start from the opposite state.
            if (monitor.isLowVolume() == to)
                return fed;
        }
    }
    return -1;
}

void feed(AudioLevelMonitor &monitor, int count, double db)
{
    for (int i = 0; i < count; ++i)
        monitor.add(db);
}

} // namespace

class TestLevelMonitor : public QObject
{
    Q_OBJECT

private slots:
    void thresholdsForPlatform_data()
    {
        QTest::addColumn<double>("configured");
        QTest::addColumn<double>("quiet");
        // The quiet threshold alone follows the configured value, and only when that is above -50;
        // otherwise it is -45. NaN fails every ordered comparison, so it ends at -45 as well.
        QTest::newRow("default -72 is not above faint") << -72.0 << -45.0;
        QTest::newRow("exactly faint is not above it") << -50.0 << -45.0;
        QTest::newRow("just above faint is taken") << -49.0 << -49.0;
        QTest::newRow("a louder level is taken") << -40.0 << -40.0;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << -45.0;
    }
    void thresholdsForPlatform()
    {
        QFETCH(double, configured);
        QFETCH(double, quiet);
        const AudioLevelThresholds t = AudioLevelThresholds::forPlatform(configured);
        QCOMPARE(t.floorDb, -50.0);
        QCOMPARE(t.faintDb, -50.0);
        QCOMPARE(t.quietDb, quiet);
        QCOMPARE(t.loudDb, -10.0);
        QCOMPARE(t.clipDb, -1.0);
    }

    void meterPosition_data()
    {
        QTest::addColumn<double>("level");
        QTest::addColumn<double>("position");
        // The position is linear within three zones: 0 to 0.3 up to -45 dB, 0.3 to 0.72 up to -10,
        // and 0.72 to 1 up to 0. For -27.5 that gives 0.3 + 0.42 * 17.5 / 35 = 0.51.
        QTest::newRow("floor") << -50.0 << 0.0;
        QTest::newRow("below floor") << -90.0 << 0.0;
        QTest::newRow("half way to speech") << -47.5 << 0.15;
        QTest::newRow("start of speech") << -45.0 << 0.3;
        QTest::newRow("middle of speech") << -27.5 << 0.51;
        QTest::newRow("start of loud") << -10.0 << 0.72;
        QTest::newRow("half way through loud") << -5.0 << 0.86;
        QTest::newRow("full scale") << 0.0 << 1.0;
        QTest::newRow("above full scale") << 3.0 << 1.0;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0.0;
    }
    void meterPosition()
    {
        QFETCH(double, level);
        QFETCH(double, position);
        // An absolute tolerance suits the rows that expect 0, where QCOMPARE's relative comparison
        // of doubles leaves no room for rounding.
        QVERIFY2(std::abs(AudioLevelThresholds::forPlatform(-72).position(level) - position) < 1e-9,
                 qPrintable(QString::number(AudioLevelThresholds::forPlatform(-72).position(level))));
    }

    void meterPositionWithoutSpeechZone()
    {
        // A quiet threshold at the floor leaves no room below speech; one at the loud start none for speech.
        AudioLevelThresholds flat;
        flat.quietDb = -50;
        // Speech now spans the 40 dB from -50 to -10, and -20 lies 30 dB into it, which gives
        // 0.615.
        QCOMPARE(flat.position(-20), 0.3 + 0.42 * 30 / 40);
        AudioLevelThresholds high;
        high.quietDb = -10;
        // -30 lies 20 dB into the 40 dB below speech, which gives 0.15.
        QCOMPARE(high.position(-30), 0.3 * 20 / 40);
        // With no width left for speech, -10 must land on the start of loud at once and not depend
        // on a division by that zero width.
        QCOMPARE(high.position(-10), 0.72);
    }

    void smoothing()
    {
        AudioLevelMonitor monitor = defaultMonitor();
        QVERIFY(!monitor.smoothedDb());
        QCOMPARE(monitor.position(), 0.0);
        monitor.add(-20);
        // The first sample is taken as it is. Later ones move the value by 0.18 of the difference:
        // -20 + 0.18 * (-40 + 20) = -23.6.
        QCOMPARE(*monitor.smoothedDb(), -20.0);
        monitor.add(-40);
        QVERIFY(std::abs(*monitor.smoothedDb() - -23.6) < 1e-9);
    }

    void smoothingClampsToTheMeter()
    {
        AudioLevelMonitor monitor = defaultMonitor();
        monitor.add(-90);
        QCOMPARE(*monitor.smoothedDb(), -50.0);
        monitor.add(6);
        // Samples are held to the range -50 to 0 before they are smoothed: 6 counts as 0 and gives
        // -41, where the raw value would give -39.92.
        QVERIFY(std::abs(*monitor.smoothedDb() - (-50 + 50 * 0.18)) < 1e-9);
    }

    void notANumberIsIgnored()
    {
        // GIVEN 139 faint samples, one short of the hint
        AudioLevelMonitor monitor = defaultMonitor();
        feed(monitor, 139, kFaint);
        const auto smoothed = monitor.smoothedDb();
        // WHEN a sample that is not a number arrives, the clock does not move and nothing changes
        monitor.add(std::numeric_limits<double>::quiet_NaN());
        QVERIFY(monitor.smoothedDb() == smoothed);
        QVERIFY(!monitor.isLowVolume());
        // THEN the next faint sample is still the 140th
        monitor.add(kFaint);
        QVERIFY(monitor.isLowVolume());
    }

    void lowVolumeHintTurnsOn_data()
    {
        QTest::addColumn<Runs>("runs");
        QTest::addColumn<int>("quietAfterMs");
        QTest::addColumn<int>("onAtSample");
        // The watch must last quietAfterMs, here 7000 / 50 = 140 samples, and must also hold 1000
        // ms of faint sound, so silence alone never warns.
        QTest::newRow("steady faint: the 140th sample") << Runs{{300, kFaint}} << 7000 << 140;
        QTest::newRow("steady silence never") << Runs{{400, kSilent}} << 7000 << -1;
        // The good sample is number 101 and the watch begins again after it, so the hint comes at
        // 241.
        QTest::newRow("one good sample restarts the count")
            << Runs{{100, kFaint}, {1, kGood}, {300, kFaint}} << 7000 << 101 + 140;
        // The 98 silent samples count towards the 140, and the 42 faint ones that complete them
        // are more than the 20 required.
        QTest::newRow("4900 ms of silence keeps counting the watch")
            << Runs{{98, kSilent}, {300, kFaint}} << 7000 << 140;
        // 100 silent samples make 5000 ms, the length at which silence drops the watch, so
        // counting begins with the first faint one.
        QTest::newRow("5000 ms of silence empties the watch")
            << Runs{{100, kSilent}, {300, kFaint}} << 7000 << 100 + 140;
        // Each silence lasts just 950 ms, so the watch survives. By sample 140 only 7 faint
        // samples (350 ms) have come; the 20th arrives at sample 20 * 20 = 400.
        QTest::newRow("mostly silent watch waits for 1000 ms of faint")
            << repeated(Runs{{19, kSilent}, {1, kFaint}}, 30) << 7000 << 400;
        QTest::newRow("a longer wait from the configuration") << Runs{{400, kFaint}} << 9000 << 180;
        // Good begins above the quiet threshold, not at it.
        QTest::newRow("a good sample right at the quiet threshold is faint") << Runs{{300, -45.0}} << 7000 << 140;
    }
    void lowVolumeHintTurnsOn()
    {
        QFETCH(Runs, runs);
        QFETCH(int, quietAfterMs);
        QFETCH(int, onAtSample);
        AudioLevelMonitor monitor(AudioLevelThresholds::forPlatform(-72), quietAfterMs);
        QCOMPARE(sampleWhereLowVolumeBecomes(monitor, runs, true), onAtSample);
    }

    void lowVolumeHintRecovers_data()
    {
        QTest::addColumn<Runs>("runs");
        QTest::addColumn<int>("offAtSample");
        QTest::newRow("19 good leave it on, the 20th clears it") << Runs{{40, kGood}} << 20;
        // The faint sample lowers the count from 10 to 8, so 12 more good ones are needed and the
        // hint goes off at sample 23.
        QTest::newRow("a faint sample takes back two good samples")
            << Runs{{10, kGood}, {1, kFaint}, {40, kGood}} << 10 + 1 + 12;
        QTest::newRow("silence pauses the count") << Runs{{10, kGood}, {5, kSilent}, {40, kGood}} << 10 + 5 + 10;
        // Three faint samples would take the count from 1 to -5; it stops at 0, so the next 20
        // good samples are enough.
        QTest::newRow("faint samples cannot take back below nothing")
            << Runs{{1, kGood}, {3, kFaint}, {40, kGood}} << 1 + 3 + 20;
        QTest::newRow("faint input alone never clears it") << Runs{{400, kFaint}} << -1;
    }
    void lowVolumeHintRecovers()
    {
        QFETCH(Runs, runs);
        QFETCH(int, offAtSample);
        // GIVEN a monitor that has warned
        AudioLevelMonitor monitor = defaultMonitor();
        feed(monitor, 140, kFaint);
        QVERIFY(monitor.isLowVolume());
        // THEN the hint goes off after 1000 ms of good samples in total
        QCOMPARE(sampleWhereLowVolumeBecomes(monitor, runs, false), offAtSample);
    }

    void clearedHintStartsAFreshWatch()
    {
        AudioLevelMonitor monitor = defaultMonitor();
        feed(monitor, 140, kFaint);
        feed(monitor, 20, kGood);
        QVERIFY(!monitor.isLowVolume());
        // Nothing of the first 140 faint samples carries over, so a new warning needs the whole
        // watch again.
        QCOMPARE(sampleWhereLowVolumeBecomes(monitor, Runs{{300, kFaint}}, true), 140);
    }

    // Each run is fed, then the too-loud hint is compared with what the row expects after it.
    void tooLoudHint_data()
    {
        QTest::addColumn<Runs>("runs");
        QTest::addColumn<QList<bool>>("afterEachRun");
        QTest::newRow("three clips in a row")
            << Runs{{2, kClip}, {1, kClip}} << QList<bool>{false, true};
        // The clips are samples 1, 21 and 41. From first to last is 40 * 50 = 2000 ms, which still
        // fits the window.
        QTest::newRow("three clips 2000 ms apart in all")
            << Runs{{1, kClip}, {19, kGood}, {1, kClip}, {19, kGood}, {1, kClip}}
            << QList<bool>{false, false, false, false, true};
        // Samples 1, 22 and 43 span 2100 ms, so the window never holds all three.
        QTest::newRow("three clips spread wider than the window")
            << Runs{{1, kClip}, {20, kGood}, {1, kClip}, {20, kGood}, {1, kClip}}
            << QList<bool>{false, false, false, false, false};
        // The last clip is sample 3. Sample 43 comes 2000 ms later and still keeps the hint;
        // sample 44, at 2050 ms, clears it.
        QTest::newRow("clears at the first sample more than 2000 ms after the last clip")
            << Runs{{3, kClip}, {40, kGood}, {1, kGood}} << QList<bool>{true, true, false};
        QTest::newRow("a clip just below -1 dBFS is not clipping") << Runs{{5, -1.01}} << QList<bool>{false};
        QTest::newRow("exactly -1 dBFS clips") << Runs{{3, -1.0}} << QList<bool>{true};
        // The clip at sample 34 starts the 2000 ms anew; without it the hint would go off at
        // sample 44, well before the row ends at 64.
        QTest::newRow("clipping that goes on keeps it on")
            << Runs{{3, kClip}, {30, kGood}, {1, kClip}, {30, kGood}} << QList<bool>{true, true, true, true};
    }
    void tooLoudHint()
    {
        QFETCH(Runs, runs);
        QFETCH(QList<bool>, afterEachRun);
        AudioLevelMonitor monitor = defaultMonitor();
        for (qsizetype i = 0; i < runs.size(); ++i) {
            feed(monitor, runs[i].first, runs[i].second);
            // Both lists are read with the same index, so a row needs one expectation for each
            // run.
            QVERIFY2(monitor.isTooLoud() == afterEachRun[i], qPrintable(QStringLiteral("after run %1").arg(i)));
        }
    }

    void resetHintsKeepsLevelAndCounts()
    {
        // GIVEN both hints on
        AudioLevelMonitor monitor = defaultMonitor();
        feed(monitor, 140, kFaint);
        // Three clips are too few to clear the low-volume hint, which takes 20 good samples, so
        // both hints are on together.
        feed(monitor, 3, kClip);
        QVERIFY(monitor.isLowVolume());
        QVERIFY(monitor.isTooLoud());
        const auto smoothed = monitor.smoothedDb();
        // WHEN the hints are reset
        monitor.resetHints();
        // THEN both are off, the level stays, and the clip count still decides the mic check
        QVERIFY(!monitor.isLowVolume());
        QVERIFY(!monitor.isTooLoud());
        QVERIFY(monitor.smoothedDb() == smoothed);
        QCOMPARE(monitor.micCheckVerdict(), LevelVerdict::tooLoud);
        // AND the low-volume watch starts from nothing
        QCOMPARE(sampleWhereLowVolumeBecomes(monitor, Runs{{300, kFaint}}, true), 140);
    }

    void micCheckVerdict_data()
    {
        QTest::addColumn<Runs>("runs");
        QTest::addColumn<LevelVerdict>("verdict");
        QTest::newRow("nothing heard") << Runs{} << LevelVerdict::tooQuiet;
        // The mic check wants 20 good samples in total, which is 1000 ms; they need not be in a
        // row, and faint ones take nothing back.
        QTest::newRow("19 good samples") << Runs{{19, kGood}, {100, kFaint}} << LevelVerdict::tooQuiet;
        QTest::newRow("20 good samples") << Runs{{20, kGood}} << LevelVerdict::good;
        QTest::newRow("20 good samples between faint ones")
            << Runs{{10, kGood}, {50, kFaint}, {10, kGood}} << LevelVerdict::good;
        QTest::newRow("2 clips and 20 good samples") << Runs{{2, kClip}, {20, kGood}} << LevelVerdict::good;
        // The clips lie about 10 s apart, far outside the 2000 ms window of the live hint. The mic
        // check counts them over everything fed so far, and three outrank 400 good samples.
        QTest::newRow("3 clips whatever else was heard")
            << Runs{{1, kClip}, {200, kGood}, {1, kClip}, {200, kGood}, {1, kClip}} << LevelVerdict::tooLoud;
    }
    void micCheckVerdict()
    {
        QFETCH(Runs, runs);
        QFETCH(LevelVerdict, verdict);
        AudioLevelMonitor monitor = defaultMonitor();
        for (const auto &[count, db] : runs)
            feed(monitor, count, db);
        QCOMPARE(monitor.micCheckVerdict(), verdict);
    }
};

QTEST_GUILESS_MAIN(TestLevelMonitor)
#include "tst_level_monitor.moc"
