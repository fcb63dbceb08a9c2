#include "host/views/indicator_motion.h"
#include "host/views/level_history.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace corvella;

// The overlay's level bars and the moving indicators, at fixed levels and fixed moments.
class TestOverlayIndicators : public QObject
{
    Q_OBJECT

private slots:
    void levelBars_data()
    {
        QTest::addColumn<QList<double>>("levels");
        QTest::addColumn<QList<qreal>>("history");
        QTest::addColumn<QList<qreal>>("heights");
        const QList<qreal> lowest(10, LevelHistory::kLowestHeight);
        QTest::newRow("the level it starts with is no reading") << QList<double>{0.5} << QList<qreal>{} << lowest;
        QTest::newRow("equal levels add nothing") << QList<double>{0, 0.5, 0.5, 0.5} << QList<qreal>{0.5}
                                                  << (QList<qreal>(9, 3) << 10);
        QTest::newRow("0 gives the lowest bar, 1 the full one")
            << QList<double>{0.5, 0, 1} << QList<qreal>{0, 1} << (QList<qreal>(8, 3) << 3 << 20);
        QTest::newRow("the newest stands at the right")
            << QList<double>{0, 0.25, 0.5} << QList<qreal>{0.25, 0.5} << (QList<qreal>(8, 3) << 5 << 10);
        QList<double> eleven{0};
        QList<qreal> lastTen;
        for (int step = 1; step <= 11; ++step) {
            eleven.append(step / 20.0);
            if (step > 1)
                lastTen.append(step / 20.0);
        }
        QList<qreal> lastTenHeights;
        for (qreal level : lastTen)
            lastTenHeights.append(std::max(3.0, level * 20));
        QTest::newRow("an eleventh level drops the oldest") << eleven << lastTen << lastTenHeights;
        QTest::newRow("levels beyond the range are held to it")
            << QList<double>{0.5, 1.5, -1} << QList<qreal>{1, 0} << (QList<qreal>(8, 3) << 20 << 3);
    }

    void levelBars()
    {
        QFETCH(QList<double>, levels);
        QFETCH(QList<qreal>, history);
        QFETCH(QList<qreal>, heights);
        LevelHistory bars;
        for (double level : levels)
            bars.setLevel(level);
        QCOMPARE(bars.history(), history);
        QCOMPARE(bars.heights(), heights);
    }

    void anUnchangedLevelDoesNotRedrawTheBars()
    {
        LevelHistory bars;
        bars.setLevel(0.2);
        bars.setLevel(0.4);
        QSignalSpy redrawn(&bars, &LevelHistory::levelsChanged);
        bars.setLevel(0.4);
        QCOMPARE(redrawn.count(), 0);
    }

    void aRestartDropsTheLevelsButNotTheLevelNow()
    {
        LevelHistory bars;
        for (double level : {0.0, 0.4, 0.8})
            bars.setLevel(level);
        bars.restart();
        QCOMPARE(bars.heights(), QList<qreal>(10, LevelHistory::kLowestHeight));
        bars.setLevel(0.8);
        QVERIFY(bars.history().isEmpty());
        bars.setLevel(0.5);
        QCOMPARE(bars.history(), QList<qreal>{0.5});
    }

    void barsFadeTowardsTheLeft()
    {
        LevelHistory bars;
        const QList<qreal> opacities = bars.opacities();
        QCOMPARE(opacities.size(), 10);
        QCOMPARE(opacities.first(), 0.35);
        QCOMPARE(opacities.last(), 0.35 + 0.65 * 9 / 10);
    }

    void movesAtAMoment_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<bool>("reduced");
        QTest::addColumn<double>("pencilAngle");
        QTest::addColumn<double>("pencilX");
        QTest::addColumn<double>("pencilY");
        QTest::addColumn<double>("shimmerCentre");
        QTest::addColumn<QList<qreal>>("dotOpacities");
        QTest::addColumn<QList<qreal>>("dotLifts");
        QTest::addColumn<double>("haloScale");
        QTest::addColumn<double>("haloOpacity");
        const double t = 0.3;
        const QList<qreal> waves{std::max(0.0, std::sin(5 * t)), std::max(0.0, std::sin(5 * t - 0.9)),
                                 std::max(0.0, std::sin(5 * t - 1.8))};
        QList<qreal> opacities;
        QList<qreal> lifts;
        for (qreal wave : waves) {
            opacities.append(0.3 + 0.7 * wave);
            lifts.append(2.5 * wave);
        }
        QTest::newRow("the start") << 0.0 << false << 0.0 << 0.0 << 0.0 << -0.3 << QList<qreal>{0.3, 0.3, 0.3}
                                   << QList<qreal>{0, 0, 0} << 1.0 << 1.0;
        QTest::newRow("0.3 s") << t << false << 9 * std::sin(9 * t) << 2.5 * std::sin(2.5 * t) << -std::abs(std::sin(9 * t))
                               << 1.6 * (t / 1.6) - 0.3 << opacities << lifts << -1.0 << -1.0;
        QTest::newRow("the band at the middle") << 0.8 << false << 9 * std::sin(7.2) << 2.5 * std::sin(2.0)
                                                << -std::abs(std::sin(7.2)) << 0.5 << QList<qreal>{} << QList<qreal>{}
                                                << -1.0 << -1.0;
        QTest::newRow("the band starts again after 1.6 s") << 1.6 << false << 9 * std::sin(14.4) << 2.5 * std::sin(4.0)
                                                           << -std::abs(std::sin(14.4)) << -0.3 << QList<qreal>{}
                                                           << QList<qreal>{} << -1.0 << -1.0;
        QTest::newRow("reduced: the pencil stands, the dots fade but stay down")
            << t << true << 0.0 << 0.0 << 0.0 << 1.6 * (t / 1.6) - 0.3 << opacities << QList<qreal>{0, 0, 0} << 1.0 << 1.0;
    }

    // A negative halo value or an empty list is not looked at in that row.
    void movesAtAMoment()
    {
        QFETCH(double, seconds);
        QFETCH(bool, reduced);
        QFETCH(QList<qreal>, dotOpacities);
        QFETCH(QList<qreal>, dotLifts);
        QFETCH(double, haloScale);
        QFETCH(double, haloOpacity);
        IndicatorMotion motion;
        motion.setReduced(reduced);
        motion.setSeconds(seconds);
        QFETCH(double, pencilAngle);
        QVERIFY(nearly(motion.pencilAngle(), pencilAngle));
        QFETCH(double, pencilX);
        QVERIFY(nearly(motion.pencilX(), pencilX));
        QFETCH(double, pencilY);
        QVERIFY(nearly(motion.pencilY(), pencilY));
        QFETCH(double, shimmerCentre);
        QVERIFY(nearly(motion.shimmerCentre(), shimmerCentre));
        QVERIFY(nearly(motion.shimmerEnd() - motion.shimmerStart(), 0.6));
        QCOMPARE(motion.shimmers(), !reduced);
        for (qsizetype dot = 0; dot < dotOpacities.size(); ++dot) {
            QVERIFY(nearly(motion.dotOpacities().at(dot), dotOpacities.at(dot)));
            QVERIFY(nearly(motion.dotLifts().at(dot), dotLifts.at(dot)));
        }
        if (haloScale >= 0) {
            QVERIFY(nearly(motion.haloScale(), haloScale));
            QVERIFY(nearly(motion.haloOpacity(), haloOpacity));
        }
    }

    void theHaloGrowsWhileItFadesThenStartsAgain()
    {
        IndicatorMotion motion;
        double lastScale = 0;
        for (double seconds = 0; seconds < 1.09; seconds += 0.1) {
            motion.setSeconds(seconds);
            QVERIFY(motion.haloScale() > lastScale);
            QVERIFY(nearly(motion.haloOpacity(), 1 - (motion.haloScale() - 1) / 1.2));
            lastScale = motion.haloScale();
        }
        QVERIFY(lastScale > 2.1 && lastScale <= 2.2);
        motion.setSeconds(1.1 + 0.0001);
        QVERIFY(motion.haloScale() < 1.01);
    }

    void theDotsRiseInTurn()
    {
        // At 5t = pi/2 the first dot is at its highest; the last is still on the baseline, fully dimmed.
        IndicatorMotion motion;
        motion.setSeconds(M_PI / 10);
        QVERIFY(nearly(motion.dotLifts().at(0), 2.5));
        QVERIFY(nearly(motion.dotOpacities().at(0), 1.0));
        QVERIFY(motion.dotLifts().at(1) > 0 && motion.dotLifts().at(1) < 2.5);
        QVERIFY(nearly(motion.dotLifts().at(2), std::max(0.0, 2.5 * std::sin(M_PI / 2 - 1.8))));
    }

private:
    static bool nearly(double actual, double expected)
    {
        if (std::abs(actual - expected) < 1e-9)
            return true;
        qWarning() << "got" << actual << "expected" << expected;
        return false;
    }
};

QTEST_GUILESS_MAIN(TestOverlayIndicators)
#include "tst_overlay_indicators.moc"
