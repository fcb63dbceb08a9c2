/*
 * Checks how a recording is stopped once the call it covers is over. Each test builds its own
 * MeetingWorld, brings it into a recording through app states and polls, then moves the world's
 * clock and polls again, so the 2 s steps cost no real time. An empty poll starts a grace, the
 * grace leads to a card that counts down, and the count ends in a stop request. The outcome is
 * read from the auto-stop object, the open ended cards and the messages sent to the app.
 */
#include "meeting_world.h"

#include <QTest>

using namespace corvella;
using namespace corvella::test;

namespace {

constexpr qint64 kPollMs = MeetingDetector::kPollMs;

// A recording that began while Zoom was in a call, the host having seen the call before.
void recordingAZoomCall(MeetingWorld &world)
{
    // Idle comes first, so that Zoom in the next poll counts as a started call and opens the offer
    // to record, which is closed by hand. The recording state comes last, because a recording
    // takes over the call already in use when it begins.
    world.state("idle");
    world.poll({"zoom"});
    world.part->closePrompt();
    world.state("recording");
}

// Polls every 2 s with nothing in use, until the ended card opens; the number of polls it took.
int pollsUntilTheEndedCard(MeetingWorld &world, int most)
{
    // The clock moves before each poll. With no grace running yet, poll 1 starts it at 2 s, and
    // poll 4 at 8 s is the first with 6 s behind it; hence the 4 the tests expect.
    for (int polls = 1; polls <= most; ++polls) {
        world.advanceMs(kPollMs);
        world.poll({});
        if (!world.endedCards().isEmpty())
            return polls;
    }
    return -1;
}

} // namespace

// The stop of a recorded call after its call ends, with a clock the test moves and polls every 2 s.
class TestMeetingAutoStop : public QObject
{
    Q_OBJECT

private slots:
    void aRecordingStartedInACallIsSeededWithIt()
    {
        MeetingWorld world;
        recordingAZoomCall(world);
        MeetingAutoStop &autoStop = *world.part->autoStop();
        // No poll has run since the recording began, so these values come from the call known
        // beforehand.
        QCOMPARE(autoStop.recordingCallApps(), QSet<QString>({"Zoom"}));
        QCOMPARE(autoStop.lastCallApp(), std::optional<QString>("Zoom"));
        QVERIFY(!autoStop.callAppsGoneSince());
    }

    void theCardOpensAtTheFirstPollSixSecondsAfterTheCallLeftAndStopsFifteenTicksLater()
    {
        MeetingWorld world;
        recordingAZoomCall(world);
        // The first empty poll starts the grace; the card opens at the poll 6 s after it.
        QCOMPARE(pollsUntilTheEndedCard(world, 10), 4);
        const auto card = world.endedCards().first();
        QCOMPARE(card->properties.value("title"), QVariant("Meeting ended in Zoom"));
        QCOMPARE(card->properties.value("body"), QVariant("Stopping the recording in 15 s"));
        MeetingEndedPrompt *prompt = world.part->autoStop()->endedPrompt();
        QVERIFY(prompt);
        // Polls meanwhile leave the count alone.
        const qsizetype made = world.cards.made.size();
        world.poll({});
        QCOMPARE(world.cards.made.size(), made);
        // Ticks are made by hand in place of waiting. The card opens at 15, so 14 ticks bring it
        // to 1 with nothing sent, and the fifteenth closes it and sends the stop.
        for (int tick = 1; tick < 15; ++tick)
            prompt->tick();
        QCOMPARE(card->properties.value("body"), QVariant("Stopping the recording in 1 s"));
        QVERIFY(world.sentAfterATurn().isEmpty());
        prompt->tick();
        QVERIFY(!card->open);
        QVERIFY(!world.part->autoStop()->endedPrompt());
        QCOMPARE(world.sentAfterATurn(), QStringList({"stop"}));
    }

    void theGraceStartsOverWhenACallApplicationReturns()
    {
        MeetingWorld world;
        recordingAZoomCall(world);
        world.poll({});
        // Slack appears 4 s into the grace. Had the grace run on, an empty poll 2 s later would
        // open the card; needing 4 polls again shows that it starts from nothing.
        world.advanceMs(4000);
        world.poll({"slack"});
        QVERIFY(!world.part->autoStop()->callAppsGoneSince());
        QCOMPARE(world.part->autoStop()->lastCallApp(), std::optional<QString>("Slack"));
        QCOMPARE(pollsUntilTheEndedCard(world, 10), 4);
        QCOMPARE(world.endedCards().first()->properties.value("title"), QVariant("Meeting ended in Slack"));
    }

    void whatEndsTheGraceOrTheCount_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("counting");
        for (const char *what : {"call returns", "pause", "auto-stop off", "recording ends"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 in grace").arg(what))) << QString(what) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1 in count").arg(what))) << QString(what) << true;
        }
    }

    void whatEndsTheGraceOrTheCount()
    {
        QFETCH(QString, what);
        QFETCH(bool, counting);
        MeetingWorld world;
        recordingAZoomCall(world);
        if (counting)
            QCOMPARE(pollsUntilTheEndedCard(world, 10), 4);
        else
            world.poll({});
        QVERIFY(world.part->autoStop()->callAppsGoneSince());
        if (what == "call returns")
            world.poll({"zoom"});
        else if (what == "pause")
            world.state("paused");
        else if (what == "auto-stop off")
            world.shell().toggleMeetingAutoStop();
        else
            world.state("idle");
        // After a pause or the end of the recording, one more empty poll must not start a new
        // grace. The returning call was itself a poll, and the switch has to close the card
        // without waiting for one.
        if (what != "call returns" && what != "auto-stop off")
            world.poll({});
        QVERIFY(world.endedCards().isEmpty());
        QVERIFY(!world.part->autoStop()->endedPrompt());
        if (what != "auto-stop off")
            QVERIFY(!world.part->autoStop()->callAppsGoneSince());
        QVERIFY(world.sentAfterATurn().isEmpty());
    }

    void afterAPauseANewGraceBeginsAtTheNextEmptyPoll()
    {
        MeetingWorld world;
        recordingAZoomCall(world);
        QCOMPARE(pollsUntilTheEndedCard(world, 10), 4);
        world.state("paused");
        world.poll({});
        QVERIFY(world.endedCards().isEmpty());
        world.state("recording");
        // The full 4 polls show that time before and during the pause is not counted, and that the
        // recording still remembers its call although no application came back.
        QCOMPARE(pollsUntilTheEndedCard(world, 10), 4);
    }

    void autoStopOffNeverOpensTheCardAndIsKept()
    {
        MeetingWorld world;
        world.shell().toggleMeetingAutoStop();
        // The preference stores the off state, so true means that auto-stop is disabled.
        QCOMPARE(world.preferences.getBool("meetingAutoStopOff"), std::optional<bool>(true));
        recordingAZoomCall(world);
        QCOMPARE(pollsUntilTheEndedCard(world, 10), -1);
        world.shell().toggleMeetingAutoStop();
        QCOMPARE(world.preferences.getBool("meetingAutoStopOff"), std::optional<bool>(false));
        // Ten empty polls went by while the switch was off, yet the card still takes 4: that time
        // is not credited to the grace.
        QCOMPARE(pollsUntilTheEndedCard(world, 10), 4);
    }

    void keepRecordingHoldsTheCardBackUntilACallComesAndGoesAgain()
    {
        MeetingWorld world;
        recordingAZoomCall(world);
        QCOMPARE(pollsUntilTheEndedCard(world, 10), 4);
        world.endedCards().first()->press("keep");
        QVERIFY(world.endedCards().isEmpty());
        QVERIFY(world.part->autoStop()->keepAfterMeeting());
        QCOMPARE(pollsUntilTheEndedCard(world, 10), -1);
        // WHEN a call is seen again and leaves again
        world.poll({"discord"});
        // One poll with a call application lifts the hold, even a different one from the call that
        // ended.
        QVERIFY(!world.part->autoStop()->keepAfterMeeting());
        QCOMPARE(pollsUntilTheEndedCard(world, 10), 4);
        world.endedCards().first()->press("stop");
        QVERIFY(world.endedCards().isEmpty());
        QCOMPARE(world.sentAfterATurn(), QStringList({"stop"}));
    }

    void aRecordingThatNeverSawACallNeverShowsTheCard()
    {
        MeetingWorld world;
        world.state("idle");
        world.state("recording");
        QCOMPARE(pollsUntilTheEndedCard(world, 10), -1);
        QVERIFY(!world.part->autoStop()->callAppsGoneSince());
    }

    void aCallSeenDuringTheRecordingCounts()
    {
        MeetingWorld world;
        world.state("idle");
        world.state("recording");
        world.poll({"firefox"});
        QCOMPARE(pollsUntilTheEndedCard(world, 10), 4);
        QCOMPARE(world.endedCards().first()->properties.value("title"), QVariant("Meeting ended in Firefox"));
    }

    void theStopIsNotSentOnceTheRecordingIsOver()
    {
        MeetingWorld world;
        recordingAZoomCall(world);
        QCOMPARE(pollsUntilTheEndedCard(world, 10), 4);
        // Closing the card may destroy the prompt. QPointer then turns null, and the tick below is
        // skipped instead of reaching a dead object.
        QPointer<MeetingEndedPrompt> prompt = world.part->autoStop()->endedPrompt();
        world.state("stopping");
        QVERIFY(world.endedCards().isEmpty());
        // A tick that was already due finds the card closed.
        if (prompt)
            prompt->tick();
        QVERIFY(world.sentAfterATurn().isEmpty());
    }
};

QTEST_MAIN(TestMeetingAutoStop)
#include "tst_meeting_auto_stop.moc"
