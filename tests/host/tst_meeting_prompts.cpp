/*
 * Checks when a started call opens the card that offers to record it, and what follows from its
 * buttons, the prompt switch and the app's states. Each test sets a state and then polls with the
 * applications in use; a call counts as started only if the poll before did not have it, so a test
 * that wants a second start polls with nothing in between. Mutes are stored in the preferences,
 * while snoozes follow the world's clock. The last tests cover the card's texts and the labels
 * that replace the English ones.
 */
#include "host/meeting/meeting_texts.h"
#include "meeting_world.h"

#include <QSignalSpy>
#include <QTest>

using namespace corvella;
using namespace corvella::test;

// Which started call gets the card that offers to record it, and what its buttons and the switches do.
class TestMeetingPrompts : public QObject
{
    Q_OBJECT

private slots:
    void eachCheckAloneKeepsThePromptAway_data()
    {
        QTest::addColumn<QString>("failing");
        // Each row names the one condition that is made to fail, and the first fails none. That
        // row proves that the card does open when nothing stands in its way.
        QTest::newRow("all pass") << "";
        QTest::newRow("signed out") << "signedIn";
        QTest::newRow("recording") << "status";
        QTest::newRow("prompts off") << "promptsOn";
        QTest::newRow("muted") << "muted";
        QTest::newRow("snoozed") << "snoozed";
    }

    void eachCheckAloneKeepsThePromptAway()
    {
        QFETCH(QString, failing);
        MeetingWorld world;
        // The status row uses paused in place of idle, and the signed-out row stays idle, so that
        // just one condition differs from the passing case.
        world.state(failing == "status" ? "paused" : "idle", failing != "signedIn");
        if (failing == "promptsOn")
            world.shell().toggleMeetingPrompts();
        if (failing == "muted")
            world.settings.setMutedApps({"Zoom"});
        // Snoozed at the world's present time, which does not move before the poll, so the snooze
        // is still in force.
        if (failing == "snoozed")
            world.part->mutes().snooze("Zoom");
        world.poll({"zoom"});
        QCOMPARE(world.prompts().size(), failing.isEmpty() ? 1 : 0);
        // The call applications are told either way.
        QCOMPARE(world.detector.current(), QSet<QString>({"Zoom"}));
    }

    void theDetectorFirstLooksOnceTheShellHearsOfASignedInUser()
    {
        // GIVEN a call under way as the host starts
        MeetingWorld world;
        // The stream is put straight on the fake server without a poll, so the count of lists
        // asked for starts at 0.
        world.sound.streams.append(worldStream("zoom"));
        QCOMPARE(world.sound.streamLists, 0);
        QVERIFY(!world.detector.running());
        // WHEN the app says nobody is signed in, the sound server is not asked
        world.state("idle", false);
        QCOMPARE(world.sound.streamLists, 0);
        // WHEN a user is signed in, the detector takes what is in use as known and polls
        world.state("idle");
        // Starting the detector is asynchronous, so the test waits for it. The one list counted
        // next is the look that seeds the known calls.
        QTRY_VERIFY(world.detector.running());
        QCOMPARE(world.sound.streamLists, 1);
        QCOMPARE(world.detector.active(), QSet<QString>({"Zoom"}));
        // THEN later states start nothing again, and the call under way is not prompted
        world.state("recording");
        world.state("idle");
        QCOMPARE(world.sound.streamLists, 1);
        QVERIFY(world.prompts().isEmpty());
    }

    void aLaterCallInTheSamePollReplacesThePrompt()
    {
        MeetingWorld world;
        world.state("idle");
        // Both calls are new and are announced in name order, Slack before Zoom. Each gets a card,
        // so two are made, but the second closes the first and only Zoom's stays open.
        world.poll({"slack", "zoom"});
        QCOMPARE(world.cards.made.size(), 2);
        QCOMPARE(world.prompts().size(), 1);
        QCOMPARE(world.prompts().first()->properties.value("title"), QVariant("Meeting started in Zoom"));
    }

    void recordClosesThePromptAndAsksTheAppToRecord()
    {
        MeetingWorld world;
        world.state("idle");
        // Empties the log of what the setup caused, so that the closePopover found later belongs
        // to the poll or the button.
        world.spied->takeLog();
        world.poll({"zoom"});
        world.prompts().first()->press("record");
        QVERIFY(world.prompts().isEmpty());
        QVERIFY(world.spied->takeLog().contains("closePopover"));
        QCOMPARE(world.sentAfterATurn(), QStringList({"record"}));
    }

    void notNowQuietsTheApplicationForAnHourOnly()
    {
        MeetingWorld world;
        world.state("idle");
        world.poll({"zoom"});
        world.prompts().first()->press("notNow");
        QVERIFY(world.prompts().isEmpty());
        // Zoom has to leave before it can start again. Without this empty poll the missing card
        // would prove nothing about the snooze.
        world.poll({});
        world.poll({"zoom"});
        QVERIFY(world.prompts().isEmpty());
        // GIVEN another application meanwhile
        world.poll({"zoom", "slack"});
        QCOMPARE(world.prompts().first()->properties.value("app"), QVariant("Slack"));
        world.part->closePrompt();
        // WHEN the hour has passed
        world.advanceMs(3600 * 1000);
        world.poll({});
        world.poll({"zoom"});
        QCOMPARE(world.prompts().size(), 1);
        // Neither Not now nor the cards closed since have asked the app for anything.
        QVERIFY(world.sentAfterATurn().isEmpty());
    }

    void dontAskMutesForGoodAndIsReadAfresh()
    {
        MeetingWorld world;
        world.state("idle");
        world.poll({"zoom"});
        world.prompts().first()->press("dontAsk");
        QVERIFY(world.prompts().isEmpty());
        // The mute is read both from the stored settings and through the host part, which must
        // agree.
        QCOMPARE(world.settings.mutedApps(), QStringList({"Zoom"}));
        QCOMPARE(world.part->mutedApps(), QStringList({"Zoom"}));
        world.poll({});
        world.poll({"zoom"});
        QVERIFY(world.prompts().isEmpty());
        // WHEN the settings ask for it again
        world.part->setAskForApp("Zoom", true);
        QCOMPARE(world.settings.mutedApps(), QStringList());
        world.poll({});
        world.poll({"zoom"});
        QCOMPARE(world.prompts().size(), 1);
        // The stored set is read at each call, not held.
        world.part->closePrompt();
        // Written directly to the preferences, past the part and its mutes. A copy held in memory
        // would still lack Zoom and let the card open.
        world.preferences.setStringList("meetingPromptsMuted", {"Slack", "Zoom"});
        world.poll({});
        world.poll({"zoom"});
        QVERIFY(world.prompts().isEmpty());
    }

    void turningPromptsOnForgetsMutesAndSnoozes()
    {
        MeetingWorld world;
        world.state("idle");
        world.part->mutes().mute("Zoom");
        world.part->mutes().snooze("Slack");
        // Slack is snoozed and opens no card, but it is now a known call, so in the next poll only
        // Teams is new and exactly one card opens.
        world.poll({"slack"});
        QSignalSpy changed(&world.shell(), &MacShell::settingsChanged);
        // WHEN prompts go off: a shown prompt closes
        world.poll({"slack", "teams"});
        QCOMPARE(world.prompts().size(), 1);
        world.shell().toggleMeetingPrompts();
        QVERIFY(!world.shell().meetingPromptsOn());
        // The key stores that prompts are off, the reverse of meetingPromptsOn().
        QCOMPARE(world.preferences.getBool("meetingPromptsOff"), std::optional<bool>(true));
        QVERIFY(world.prompts().isEmpty());
        // Turning prompts off keeps the mutes; it is turning them back on that forgets them.
        QCOMPARE(world.settings.mutedApps(), QStringList({"Zoom"}));
        // WHEN they come back on
        world.shell().toggleMeetingPrompts();
        QVERIFY(world.shell().meetingPromptsOn());
        QCOMPARE(world.preferences.getBool("meetingPromptsOff"), std::optional<bool>(false));
        // The key is removed altogether, not left with an empty list.
        QVERIFY(!world.preferences.contains("meetingPromptsMuted"));
        QVERIFY(!world.part->mutes().snoozed("Slack"));
        // One signal for each of the two toggles: forgetting the mutes adds none of its own.
        QCOMPARE(changed.count(), 2);
    }

    void aStateOtherThanIdleClosesThePrompt()
    {
        MeetingWorld world;
        world.state("idle");
        world.poll({"zoom"});
        // No poll follows, so the state change itself has to close the card.
        world.state("stopping");
        QVERIFY(world.prompts().isEmpty());
    }

    void placeholdersTakeTheNameAndTheSecondsNeverBelowZero_data()
    {
        QTest::addColumn<QVariantMap>("labels");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("english");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        // With no labels the English text passed in is used.
        const QVariantMap none;
        const QVariantMap burmese{{"meetingStarted", "{app} တွင် အစည်းအဝေး စပါပြီ"},
                                  {"meetingEndedBody", "{seconds} စက္ကန့်အတွင်း အသံသွင်းခြင်းကို ရပ်ပါမည်"},
                                  {"record", ""}};
        QTest::newRow("english title") << none << "meetingStarted" << "Meeting started in {app}" << 0
                                       << "Meeting started in Zoom";
        QTest::newRow("english count") << none << "meetingEndedBody" << "Stopping the recording in {seconds} s" << 7
                                       << "Stopping the recording in 7 s";
        // A count of -2 is shown as 0.
        QTest::newRow("below zero") << none << "meetingEndedBody" << "Stopping the recording in {seconds} s" << -2
                                    << "Stopping the recording in 0 s";
        QTest::newRow("burmese title") << burmese << "meetingStarted" << "Meeting started in {app}" << 0
                                       << "Zoom တွင် အစည်းအဝေး စပါပြီ";
        QTest::newRow("burmese count") << burmese << "meetingEndedBody" << "Stopping the recording in {seconds} s" << 12
                                       << "12 စက္ကန့်အတွင်း အသံသွင်းခြင်းကို ရပ်ပါမည်";
        // The label exists but is empty, and it still takes precedence over the English text: only
        // a missing key falls back.
        QTest::newRow("an empty label wins") << burmese << "record" << "Record" << 0 << "";
        // Every occurrence of a placeholder is replaced, not just the first.
        QTest::newRow("twice") << none << "x" << "{app} and {app}" << 0 << "Zoom and Zoom";
    }

    void placeholdersTakeTheNameAndTheSecondsNeverBelowZero()
    {
        QFETCH(QVariantMap, labels);
        QFETCH(QString, key);
        QFETCH(QString, english);
        QFETCH(int, seconds);
        QFETCH(QString, text);
        SpiedShell spied;
        // Labels reach the shell by the same message the app would send, and the text is then
        // looked up through that shell.
        awaitTask(spied.shell->handle(QStringLiteral("labels"), labels));
        QCOMPARE(meetingCardText(*spied.shell, key, english, "Zoom", seconds), text);
    }

    void thePromptShowsTheAppsLabels()
    {
        MeetingWorld world;
        // Labels are sent before the call so that the card is made with them. Record is left out
        // on purpose and must appear in English, while the mute button takes the displayed name,
        // Microsoft Teams, and not the binary's.
        awaitTask(world.shell().handle(QStringLiteral("labels"),
                                       QVariantMap{{"meetingDontAsk", "{app} အတွက် မမေးပါနှင့်"}, {"notNow", "နောက်မှ"}}));
        world.state("idle");
        world.poll({"teams"});
        const QVariantMap shown = world.prompts().first()->properties;
        QCOMPARE(shown.value("dontAskText"), QVariant("Microsoft Teams အတွက် မမေးပါနှင့်"));
        QCOMPARE(shown.value("notNowText"), QVariant("နောက်မှ"));
        QCOMPARE(shown.value("recordText"), QVariant("Record"));
        QCOMPARE(shown.value("dark"), QVariant(true));
    }
};

// The test class is declared in this source file, so the moc output has to be included here, after
// the class.
QTEST_MAIN(TestMeetingPrompts)
#include "tst_meeting_prompts.moc"
