#include "fake_frame_clock.h"
#include "core/motion/motion_preference.h"
#include "features/auth/qml/welcome_proof_model.h"

#include <QtTest>

using namespace corvella;

class TestWelcomeProofModel : public QObject
{
    Q_OBJECT
private slots:
    void entranceAndPlayRunOnce();
    void featureChangeReplaysFromTheStart();
    void sameFeatureReplaysNothing();
    void reducedMotionShowsTheEndAtOnce();
    void reducedMotionSwitchedOnMidway();
    void takingOverShowsTheSampleComplete();
    void entranceWaitsUntilThePictureShows();
};

void TestWelcomeProofModel::entranceAndPlayRunOnce()
{
    FakeFrameClock clock;
    MotionPreference motion(false);
    WelcomeProofModel model;
    model.attach(clock, motion);
    QCOMPARE(model.entranceOpacity(), 0.0);
    QCOMPARE(model.entranceShift(), 16.0);
    QCOMPARE(model.t(), 0.0);
    clock.advance(520);
    QCOMPARE(model.entranceOpacity(), 1.0);
    QCOMPARE(model.entranceShift(), 0.0);
    QCOMPARE(model.t(), 0.4);
    clock.advance(780);
    QCOMPARE(model.t(), 1.0);
    // Held on the final frame: the wave frozen, everything revealed.
    clock.advance(5000);
    QCOMPARE(model.t(), 1.0);
    QCOMPARE(model.frame().answer, 1.0);
    QVERIFY(!clock.active());
}

// A screen built ahead, hidden, keeps its picture's entrance for when it shows, rather than playing it unseen.
void TestWelcomeProofModel::entranceWaitsUntilThePictureShows()
{
    FakeFrameClock clock;
    MotionPreference motion(false);
    WelcomeProofModel model;
    model.setShown(false);
    model.attach(clock, motion);
    // The screen marks its later pictures as taking over once this one's layout has loaded.
    model.setContinuing(true);
    clock.advance(2000);
    QCOMPARE(model.entranceOpacity(), 0.0);
    QCOMPARE(model.t(), 0.0);
    QVERIFY(!clock.active());

    model.setShown(true);
    clock.advance(520);
    QCOMPARE(model.entranceOpacity(), 1.0);
    QCOMPARE(model.t(), 0.4);

    // Hidden again and shown again, it does not enter twice.
    model.setShown(false);
    clock.advance(780);
    model.setShown(true);
    QCOMPARE(model.entranceOpacity(), 1.0);
    QCOMPARE(model.t(), 1.0);
}

void TestWelcomeProofModel::featureChangeReplaysFromTheStart()
{
    FakeFrameClock clock;
    MotionPreference motion(false);
    WelcomeProofModel model;
    model.attach(clock, motion);
    clock.advance(2000);
    model.setFeature(int(WelcomeFeature::photo));
    QCOMPARE(model.t(), 0.0);
    QCOMPARE(model.frame().title, 0.0);
    // At t = 0.5 the title is partly visible, the first line is just starting and the scan is over.
    clock.advance(650);
    QCOMPARE(model.t(), 0.5);
    QVERIFY(model.frame().title > 0 && model.frame().title < 1);
    QCOMPARE(model.frame().lines.at(0).toDouble(), 0.0);
    QVERIFY(!model.frame().scanning);
    // The entrance does not run again.
    QCOMPARE(model.entranceOpacity(), 1.0);
}

void TestWelcomeProofModel::sameFeatureReplaysNothing()
{
    FakeFrameClock clock;
    MotionPreference motion(false);
    WelcomeProofModel model;
    model.attach(clock, motion);
    clock.advance(1300);
    QSignalSpy frames(&model, &WelcomeProofModel::frameChanged);
    model.setFeature(int(WelcomeFeature::voice));
    QCOMPARE(model.t(), 1.0);
    QCOMPARE(frames.count(), 0);
}

void TestWelcomeProofModel::reducedMotionShowsTheEndAtOnce()
{
    FakeFrameClock clock;
    MotionPreference motion(true);
    WelcomeProofModel model;
    model.attach(clock, motion);
    QVERIFY(model.still());
    QCOMPARE(model.entranceOpacity(), 1.0);
    QCOMPARE(model.t(), 1.0);
    QCOMPARE(model.frame().answer, 1.0);
    QCOMPARE(model.frame().wave.at(0).toDouble(), 0.35);
    model.setFeature(int(WelcomeFeature::map));
    QCOMPARE(model.t(), 1.0);
    QCOMPARE(model.frame().branches.at(2).toDouble(), 1.0);
    QVERIFY(!clock.active());
}

void TestWelcomeProofModel::reducedMotionSwitchedOnMidway()
{
    FakeFrameClock clock;
    MotionPreference motion(false);
    WelcomeProofModel model;
    model.attach(clock, motion);
    clock.advance(200);
    motion.setReduced(true);
    QCOMPARE(model.t(), 1.0);
    QCOMPARE(model.entranceOpacity(), 1.0);
    QVERIFY(!clock.active());
}

void TestWelcomeProofModel::takingOverShowsTheSampleComplete()
{
    FakeFrameClock clock;
    MotionPreference motion(false);
    WelcomeProofModel model;
    model.setContinuing(true);
    model.attach(clock, motion);
    QCOMPARE(model.entranceOpacity(), 1.0);
    QCOMPARE(model.t(), 1.0);
    QVERIFY(!model.still());
    // A later change of sample still plays.
    model.setFeature(int(WelcomeFeature::youtube));
    QCOMPARE(model.t(), 0.0);
    clock.advance(1300);
    QCOMPARE(model.t(), 1.0);
}

QTEST_GUILESS_MAIN(TestWelcomeProofModel)
#include "tst_welcome_proof_model.moc"
