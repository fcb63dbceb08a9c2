/*
 * Tests an animation driven by frames and the welcome tour that steps through the features, with a
 * fake clock in place of real time. A test builds the clock, hands it to the object under test,
 * moves time forward by hand and then compares the value, feature or progress reached. No real
 * waiting is involved, so results can be checked to the millisecond. The expected numbers rest on
 * a tour step of 3500 ms, and changing that length means reworking them.
 */
#include "fake_frame_clock.h"
#include "features/auth/timed_animation.h"
#include "features/auth/welcome_tour.h"
#include "welcome_feature_metatype.h"

#include <QtTest>

using namespace corvella;

class TestWelcomeTour : public QObject
{
    Q_OBJECT
private slots:
    void animationRunsToItsEnd();
    void animationStopsAndResumes();
    void cyclesEveryStep_data();
    void cyclesEveryStep();
    void progressFillsDuringAStep();
    void reducedMotionNeverStarts();
    void chipTapEndsTheTourForGood();
    void tappingTheSelectedChipStillEndsIt();
    void longPressPauses();
    void cancelledPressResumes();
    void pressAfterTheTourEndedDoesNothing();
    void beginsOnlyOnce();
};

void TestWelcomeTour::animationRunsToItsEnd()
{
    FakeFrameClock clock;
    TimedAnimation animation(clock, 1000);
    // The spy has to be connected before time moves, or it would miss the completion signal
    // counted below.
    QSignalSpy completed(&animation, &TimedAnimation::completed);
    animation.forward(0);
    clock.advance(500);
    QCOMPARE(animation.value(), 0.5);
    QVERIFY(clock.active());
    clock.advance(500);
    QCOMPARE(animation.value(), 1.0);
    QCOMPARE(completed.count(), 1);
    QVERIFY(!animation.isRunning());
    // A stopped animation asks for no more frames.
    QVERIFY(!clock.active());
}

void TestWelcomeTour::animationStopsAndResumes()
{
    FakeFrameClock clock;
    TimedAnimation animation(clock, 1000);
    animation.forward(0);
    clock.jump(250);
    animation.stop();
    // These 5000 ms pass while stopped and add nothing: the value stays at 250 / 1000 = 0.25, and
    // 500 ms more after resuming bring it to 0.75.
    clock.jump(5000);
    QCOMPARE(animation.value(), 0.25);
    animation.resume();
    clock.jump(500);
    QCOMPARE(animation.value(), 0.75);
    animation.jumpTo(1);
    QCOMPARE(animation.value(), 1.0);
    QVERIFY(!animation.isRunning());
}

void TestWelcomeTour::cyclesEveryStep_data()
{
    QTest::addColumn<qint64>("elapsed");
    // Qt Test stores column values as meta types, so the enum has to be known to QMetaType for
    // this column to work.
    QTest::addColumn<WelcomeFeature>("feature");
    QTest::newRow("0 voice") << qint64(0) << WelcomeFeature::voice;
    // Rows sit on both sides of a boundary: at 3499 ms the first step is still showing, at 3500
    // the second begins. Five steps make a round of 17500 ms, after which voice returns.
    QTest::newRow("3499 voice") << qint64(3499) << WelcomeFeature::voice;
    QTest::newRow("3500 photo") << qint64(3500) << WelcomeFeature::photo;
    QTest::newRow("7000 youtube") << qint64(7000) << WelcomeFeature::youtube;
    QTest::newRow("10500 document") << qint64(10500) << WelcomeFeature::document;
    QTest::newRow("14000 map") << qint64(14000) << WelcomeFeature::map;
    QTest::newRow("17499 map") << qint64(17499) << WelcomeFeature::map;
    QTest::newRow("17500 voice again") << qint64(17500) << WelcomeFeature::voice;
    QTest::newRow("21000 photo again") << qint64(21000) << WelcomeFeature::photo;
}

void TestWelcomeTour::cyclesEveryStep()
{
    QFETCH(qint64, elapsed);
    FakeFrameClock clock;
    WelcomeTour tour(clock);
    tour.begin(false);
    // One step at a time, as frames arrive, so that every step ends exactly on its boundary.
    qint64 left = elapsed;
    // For 17499 this makes four jumps of 3500 and a last one of 3499, leaving map on show. For 0
    // the loop is skipped and the state right after begin is checked.
    while (left > 0) {
        const qint64 step = std::min<qint64>(left, WelcomeTour::stepMs);
        clock.jump(step);
        left -= step;
    }
    QTEST(tour.feature(), "feature");
    QVERIFY(tour.touring());
}

void TestWelcomeTour::progressFillsDuringAStep()
{
    FakeFrameClock clock;
    WelcomeTour tour(clock);
    // Before begin the progress is an empty bar, 0.0, and not nullopt, which stands for a tour
    // that is not running.
    QCOMPARE(tour.progress(), std::optional<double>(0.0));
    tour.begin(false);
    // 875 of 3500 ms is a quarter of the step, and the 2625 ms further down complete it exactly.
    clock.advance(875);
    QCOMPARE(tour.progress(), std::optional<double>(0.25));
    clock.advance(2625);
    // A new step starts from empty.
    QCOMPARE(tour.feature(), WelcomeFeature::photo);
    QCOMPARE(tour.progress(), std::optional<double>(0.0));
}

void TestWelcomeTour::reducedMotionNeverStarts()
{
    FakeFrameClock clock;
    WelcomeTour tour(clock);
    tour.begin(true);
    QVERIFY(!tour.touring());
    QCOMPARE(tour.progress(), std::nullopt);
    clock.advance(20000);
    QCOMPARE(tour.feature(), WelcomeFeature::voice);
    QVERIFY(!clock.active());
    tour.select(WelcomeFeature::map);
    QCOMPARE(tour.feature(), WelcomeFeature::map);
}

void TestWelcomeTour::chipTapEndsTheTourForGood()
{
    FakeFrameClock clock;
    WelcomeTour tour(clock);
    tour.begin(false);
    // 3500 ms end the voice step and 500 more fall within photo, so the tap lands in the middle of
    // a step.
    clock.advance(4000);
    QCOMPARE(tour.feature(), WelcomeFeature::photo);
    tour.select(WelcomeFeature::document);
    QCOMPARE(tour.feature(), WelcomeFeature::document);
    QVERIFY(!tour.touring());
    QCOMPARE(tour.progress(), std::nullopt);
    clock.advance(20000);
    QCOMPARE(tour.feature(), WelcomeFeature::document);
    // A long press after the tour ended restarts nothing.
    tour.pressStarted();
    tour.pressEnded();
    clock.advance(20000);
    QCOMPARE(tour.feature(), WelcomeFeature::document);
}

void TestWelcomeTour::tappingTheSelectedChipStillEndsIt()
{
    FakeFrameClock clock;
    WelcomeTour tour(clock);
    tour.begin(false);
    // Voice is already showing, so the feature does not change here, yet the tour has to end all
    // the same.
    tour.select(WelcomeFeature::voice);
    QVERIFY(!tour.touring());
    clock.advance(10000);
    QCOMPARE(tour.feature(), WelcomeFeature::voice);
}

void TestWelcomeTour::longPressPauses()
{
    FakeFrameClock clock;
    WelcomeTour tour(clock);
    tour.begin(false);
    clock.advance(1750);
    tour.pressStarted();
    // Longer than two whole steps, so a pause that failed to hold would show as a changed feature.
    // Progress stays at 1750 / 3500 = 0.5, and touring remains true while paused.
    clock.advance(10000);
    QCOMPARE(tour.feature(), WelcomeFeature::voice);
    QCOMPARE(tour.progress(), std::optional<double>(0.5));
    QVERIFY(tour.touring());
    tour.pressEnded();
    // The held time is not counted: 1750 + 1749 = 3499 keeps voice, and one more millisecond
    // reaches photo.
    clock.advance(1749);
    QCOMPARE(tour.feature(), WelcomeFeature::voice);
    clock.advance(1);
    QCOMPARE(tour.feature(), WelcomeFeature::photo);
}

void TestWelcomeTour::cancelledPressResumes()
{
    FakeFrameClock clock;
    WelcomeTour tour(clock);
    tour.begin(false);
    clock.advance(1000);
    tour.pressStarted();
    tour.pressCancelled();
    // 1000 ms before the press and 2500 after it add up to one full step.
    clock.advance(2500);
    QCOMPARE(tour.feature(), WelcomeFeature::photo);
    // A cancel while running changes nothing.
    clock.advance(1000);
    tour.pressCancelled();
    clock.advance(2500);
    QCOMPARE(tour.feature(), WelcomeFeature::youtube);
}

void TestWelcomeTour::pressAfterTheTourEndedDoesNothing()
{
    FakeFrameClock clock;
    WelcomeTour tour(clock);
    tour.begin(true);
    tour.pressStarted();
    tour.pressEnded();
    tour.pressCancelled();
    QVERIFY(!clock.active());
    QCOMPARE(tour.progress(), std::nullopt);
}

void TestWelcomeTour::beginsOnlyOnce()
{
    FakeFrameClock clock;
    WelcomeTour tour(clock);
    tour.begin(false);
    clock.advance(3000);
    // If this second call restarted the step, the 500 ms after it would leave voice on show. As it
    // is ignored, 3000 + 500 reaches photo.
    tour.begin(false);
    clock.advance(500);
    QCOMPARE(tour.feature(), WelcomeFeature::photo);
    WelcomeTour still(clock);
    // A begin with reduced motion uses up the one start as well, so the later begin(false) does
    // not set the tour going.
    still.begin(true);
    still.begin(false);
    QVERIFY(!still.touring());
}

QTEST_GUILESS_MAIN(TestWelcomeTour)
#include "tst_welcome_tour.moc"
