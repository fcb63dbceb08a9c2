/*
 * Follows takes made with the dictation key, from press to pasted text or to the reason why
 * nothing was written. A Takes object starts watching as it is built; tests then emit key signals,
 * move its clock and hand in the app's answers through received and failed. Two kinds of time are
 * in play: the fixture's clock decides how long a key was held, while real waits let audio, timers
 * and queued work run. Results are read from the phase, the messages sent to the shell, and the
 * counts of pastes and sounds.
 */
#include "dictation_fixture.h"
#include "scripted_microphone.h"

#include <QGuiApplication>
#include <QTest>
#include <QTimer>

using namespace corvella;
using namespace corvella::test;

namespace {

using PhaseKind = DictationPhase::Kind;

struct Takes
{
    // The samples are copied into the factory, so each microphone it makes plays the same audio
    // from the start. The fixture's third argument is left out, which gives the held-key mode.
    explicit Takes(std::vector<qint16> heard = speechLike(), bool fails = false)
        : world([heard, fails] { return std::make_unique<ScriptedMicrophone>(heard, fails); }, QGuiApplication::clipboard())
    {
        world.nowMs = 1000000;
        world.tree.isAvailable = false;
        // Watching starts here, after the clock and the tree are set, so a test can press the key
        // at once.
        world.dictation.startWatching();
    }
    void key(bool down) { Q_EMIT world.keys.dictationKeyChanged(down); }
    // Moves only the number. Where a timer has to notice the change, the test also waits in real
    // time afterwards.
    void after(qint64 ms) { world.nowMs += ms; }
    // Holds the key for the time, letting the microphone's audio arrive.
    void hold(qint64 ms)
    {
        key(true);
        // These 50 ms are real and do not count towards the hold: hold(2000) lasts two seconds by
        // the fixture's clock and a fraction of that for the test run.
        QTest::qWait(50);
        after(ms);
        key(false);
    }
    Dictation &dictation() { return world.dictation; }
    // The limit is in real milliseconds and does not depend on the fixture's clock.
    bool waitFor(PhaseKind kind) { return QTest::qWaitFor([&] { return dictation().phase().is(kind); }, 3000); }
    // Searches from the newest message back, so a method sent several times gives its latest
    // values. An empty map means that the method was not sent, or was sent without values.
    QVariantMap lastSent(const QString &method) const
    {
        for (auto it = world.shell.sent.crbegin(); it != world.shell.sent.crend(); ++it) {
            if (it->first == method)
                return it->second.toMap();
        }
        return {};
    }

    DictationFixture world;
};

} // namespace

// A take through its phases, driven by the dictation key, a clock the test moves and the app's answers.
class TestDictationTakes : public QObject
{
    Q_OBJECT

private slots:
    void aHeldTakeIsSentAndItsTextPasted()
    {
        Takes takes;
        QVERIFY(takes.dictation().isWatching());
        // GIVEN the key held for two seconds over speech
        takes.hold(2000);
        // THEN the take is written: the app is woken, then given the clip with its take number
        QVERIFY(QTest::qWaitFor([&] { return !takes.lastSent(QStringLiteral("dictationAudio")).isEmpty(); }, 5000));
        QVERIFY(takes.dictation().phase().is(PhaseKind::writing));
        const QVariantMap clip = takes.lastSent(QStringLiteral("dictationAudio"));
        QCOMPARE(clip.value("mime").toString(), QStringLiteral("audio/flac"));
        QCOMPARE(clip.value("take").toLongLong(), takes.dictation().take());
        // The bound sits a tenth of a second under the two seconds held, so the length need not
        // match exactly.
        QVERIFY(clip.value("seconds").toDouble() > 1.9);
        QVERIFY(clip.value("voice").toString().startsWith(QStringLiteral("speech ")));
        // Being first in the list shows that the app was woken before the clip or anything else
        // went out.
        QCOMPARE(takes.world.shell.methods().constFirst(), QStringLiteral("dictationWarm"));
        // WHEN the app answers for that take
        takes.dictation().received(QStringLiteral("Hello there"), takes.dictation().take());
        // THEN the text is put in, and kept for the re-paste key
        QVERIFY(takes.waitFor(PhaseKind::inserted));
        QCOMPARE(takes.dictation().lastText(), std::optional<QString>(QStringLiteral("Hello there")));
        QCOMPARE(takes.world.paste.posted, 1);
        // The re-paste key sends the kept text again without a new take, so the count of paste
        // keys goes from one to two.
        Q_EMIT takes.world.keys.repastePressed();
        QVERIFY(QTest::qWaitFor([&] { return takes.world.paste.posted == 2; }, 3000));
    }

    // The number selects a branch in the test below, since each case needs its own steps and not
    // just other values.
    void answersThatAreNotForTheTakeInWritingAreDropped_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("an older take's text") << 0;
        QTest::newRow("an older take's failure") << 1;
        QTest::newRow("after Esc") << 2;
        QTest::newRow("a second answer") << 3;
    }

    void answersThatAreNotForTheTakeInWritingAreDropped()
    {
        QFETCH(int, answer);
        Takes takes;
        takes.hold(2000);
        QVERIFY(takes.waitFor(PhaseKind::writing));
        const qint64 take = takes.dictation().take();
        if (answer == 0) {
            // One less than the current number stands for the take before this one. Its text must
            // not end the take now in writing.
            takes.dictation().received(QStringLiteral("late"), take - 1);
            QVERIFY(takes.dictation().phase().is(PhaseKind::writing));
        } else if (answer == 1) {
            takes.dictation().failed(QStringLiteral("failed"), take - 1);
            QVERIFY(takes.dictation().phase().is(PhaseKind::writing));
        } else if (answer == 2) {
            Q_EMIT takes.world.keys.escapePressed();
            QVERIFY(takes.dictation().phase().is(PhaseKind::cancelled));
            QCOMPARE(takes.world.shell.methods().constLast(), QStringLiteral("dictationCancel"));
            // The take number is the right one here, so it is the cancelled phase that makes the
            // text be dropped.
            takes.dictation().received(QStringLiteral("late"), take);
            QVERIFY(takes.dictation().phase().is(PhaseKind::cancelled));
        } else {
            // An answer without a take number is accepted for the take in writing. Once that text
            // is in, no take is waiting, so the second answer has nothing to belong to.
            takes.dictation().received(QStringLiteral("first"), std::nullopt);
            QVERIFY(takes.waitFor(PhaseKind::inserted));
            takes.dictation().received(QStringLiteral("second"), std::nullopt);
            // Gives a wrongly accepted second text the time to be pasted, without which the count
            // of one would prove little.
            QTest::qWait(100);
            QCOMPARE(takes.world.paste.posted, 1);
        }
        // Holds for each branch: the late texts were dropped, and in the last one the kept text is
        // "first".
        QVERIFY(takes.dictation().lastText() != std::optional<QString>(QStringLiteral("late")));
    }

    // Both presses are too short to be written. 300 ms counts as a tap and goes back to idle
    // without a word; 600 ms is more than a tap and earns the hint.
    void shortPressesAndTheirOutcomes_data()
    {
        QTest::addColumn<qint64>("heldMs");
        QTest::addColumn<int>("phase");
        QTest::addColumn<QString>("message");
        QTest::newRow("a tap cancels silently") << qint64(300) << int(PhaseKind::idle) << QString();
        QTest::newRow("under a second shows the hint") << qint64(600) << int(PhaseKind::unheard)
                                                       << "Hold Right Alt while you speak";
    }

    void shortPressesAndTheirOutcomes()
    {
        QFETCH(qint64, heldMs);
        QFETCH(int, phase);
        QFETCH(QString, message);
        Takes takes;
        takes.hold(heldMs);
        QVERIFY(takes.waitFor(PhaseKind(phase)));
        QCOMPARE(takes.dictation().phase().message, message);
        // Only the tap tells the app to cancel. The longer press ends as unheard and sends no
        // dictationCancel.
        QCOMPARE(takes.world.shell.methods().contains(QStringLiteral("dictationCancel")), heldMs < Dictation::kTapMs);
    }

    // The first tap ends at 200 ms and the second begins 200 ms later, soon enough to pair with
    // it. The second is also as short as a tap, yet its release does not cancel the take.
    void twoQuickTapsMakeTheTakeHandsFree()
    {
        Takes takes;
        takes.hold(200);
        QVERIFY(takes.waitFor(PhaseKind::idle));
        takes.after(200);
        takes.hold(200);
        // THEN the second take goes on listening without the key
        QVERIFY(takes.dictation().phase().is(PhaseKind::listening));
        QVERIFY(takes.dictation().sessionHandsFree());
        // AND the next press finishes it, its release ignored
        takes.after(1500);
        // A hands-free take finishes as the key goes down, 1500 ms after the second tap. The
        // release that follows must neither cancel the writing nor start anything.
        takes.key(true);
        QVERIFY(takes.dictation().phase().is(PhaseKind::writing));
        takes.key(false);
        QVERIFY(takes.dictation().phase().is(PhaseKind::writing));
    }

    void aThirdTapLaterIsAFirstTapAgain()
    {
        Takes takes;
        takes.hold(200);
        // Counted from the release of the first tap, the gap is 100 ms over the limit, so the two
        // taps do not pair and the second cancels like the first.
        takes.after(Dictation::kDoubleTapMs + 100);
        takes.hold(200);
        QVERIFY(takes.waitFor(PhaseKind::idle));
        QVERIFY(!takes.dictation().sessionHandsFree());
    }

    void theHandsFreeSettingTakesTwoPresses()
    {
        Takes takes;
        takes.world.shell.handsFreeSetting = true;
        takes.key(true);
        // With the setting on, letting go at once does not end the take, although no time has
        // passed on the clock.
        takes.key(false);
        QVERIFY(takes.dictation().phase().is(PhaseKind::listening));
        // 400 ms is too short for a take to be written, so the second press gives a hint, worded
        // for pressing twice and not for holding.
        takes.after(400);
        takes.key(true);
        QVERIFY(takes.waitFor(PhaseKind::unheard));
        QCOMPARE(takes.dictation().phase().message, QStringLiteral("Press Right Alt, speak, then press it again"));
    }

    void anotherKeyWhileHeldDropsTheTake_data()
    {
        QTest::addColumn<bool>("handsFree");
        QTest::newRow("held") << false;
        QTest::newRow("hands-free") << true;
    }

    // Another key pressed with the dictation key held means a key combination, not speech, so the
    // take is dropped. A hands-free take has no held key to combine with and goes on, which is why
    // the expected result equals handsFree.
    void anotherKeyWhileHeldDropsTheTake()
    {
        QFETCH(bool, handsFree);
        Takes takes;
        takes.world.shell.handsFreeSetting = handsFree;
        takes.key(true);
        Q_EMIT takes.world.keys.otherKeyPressed();
        QTest::qWait(20);
        QCOMPARE(takes.dictation().phase().is(PhaseKind::listening), handsFree);
    }

    void escapeOnlyCancelsATake()
    {
        Takes takes;
        Q_EMIT takes.world.keys.escapePressed();
        QVERIFY(takes.dictation().phase().is(PhaseKind::idle));
        // Without a take there is nothing for the app to cancel, so Esc must not send it a message
        // either.
        QVERIFY(!takes.world.shell.methods().contains(QStringLiteral("dictationCancel")));
        takes.key(true);
        Q_EMIT takes.world.keys.escapePressed();
        QVERIFY(takes.dictation().phase().is(PhaseKind::cancelled));
        // Compares the whole phase with a plain cancelled one, not just its kind.
        QCOMPARE(takes.dictation().phase(), DictationPhase::of(PhaseKind::cancelled));
    }

    // A signed-out press is ignored without a message, while a recording already running in the
    // app is explained to the user.
    void pressesThatStartNothing_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("phase");
        QTest::addColumn<QString>("message");
        QTest::newRow("signed out") << false << "idle" << int(PhaseKind::idle) << QString();
        QTest::newRow("the app records") << true << "recording" << int(PhaseKind::unheard)
                                         << "Finish the recording in progress first.";
    }

    void pressesThatStartNothing()
    {
        QFETCH(bool, signedIn);
        QFETCH(QString, status);
        QFETCH(int, phase);
        QFETCH(QString, message);
        Takes takes;
        takes.world.shell.isSignedIn = signedIn;
        takes.world.shell.status = status;
        takes.key(true);
        QCOMPARE(int(takes.dictation().phase().kind), phase);
        QCOMPARE(takes.dictation().phase().message, message);
        // The app is not woken for a press that cannot become a take.
        QVERIFY(!takes.world.shell.methods().contains(QStringLiteral("dictationWarm")));
    }

    void aMicrophoneThatFailsEndsTheTake()
    {
        // No samples, and a microphone that refuses to start: the take has to end by itself, with
        // the key still down.
        Takes takes({}, true);
        takes.key(true);
        QVERIFY(takes.waitFor(PhaseKind::unheard));
        QCOMPARE(takes.dictation().phase().message, QStringLiteral("Couldn't turn on the microphone"));
        QCOMPARE(takes.dictation().phase().icon, QStringLiteral("mic.slash"));
    }

    // The sound promises that speech is being heard, so it plays only if the microphone came on
    // while the take was still running.
    void theReadySoundSaysTheMicrophoneIsOn_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<bool>("tapped");
        QTest::addColumn<int>("plays");
        QTest::newRow("the microphone started") << false << false << 1;
        QTest::newRow("the microphone failed") << true << false << 0;
        QTest::newRow("the take was over before the microphone started") << false << true << 0;
    }

    void theReadySoundSaysTheMicrophoneIsOn()
    {
        QFETCH(bool, fails);
        QFETCH(bool, tapped);
        QFETCH(int, plays);
        Takes takes(speechLike(), fails);
        // Nothing of the sound is made before a take asks for it.
        QCOMPARE(takes.world.readySound.prepares, 0);
        takes.key(true);
        // The take makes it ready as it starts, before its microphone is on.
        QCOMPARE(takes.world.readySound.prepares, 1);
        // The release follows with no turn of the event loop in between and no time on the clock,
        // so the take is a tap that ends before the microphone reports that it is on.
        if (tapped)
            takes.key(false);
        // Long enough for a sound to have played; needed most by the rows that expect none.
        QTest::qWait(150);
        QCOMPARE(takes.world.readySound.plays, plays);
        // Read only after a play, since the figure describes the last one. It shows that the sound
        // was made ready once and not again before it played.
        if (plays > 0)
            QCOMPARE(takes.world.readySound.preparesBeforeLastPlay, 1);
    }

    // The key is held for two seconds, so the take is long enough; the 32101 zero samples are what
    // keep it back. The app is sent a verdict in place of the clip.
    void aSilentTakeIsNotSent()
    {
        Takes takes(std::vector<qint16>(683 * 47, 0));
        takes.hold(2000);
        QVERIFY(takes.waitFor(PhaseKind::unheard));
        QCOMPARE(takes.lastSent(QStringLiteral("dictationNotHeard")).value("verdict").toString(), QStringLiteral("silentMic"));
        QVERIFY(takes.lastSent(QStringLiteral("dictationAudio")).isEmpty());
        QCOMPARE(takes.dictation().phase().message, QStringLiteral("No sound from the microphone — Microphone"));
    }

    void theAppsOtherAnswers_data()
    {
        QTest::addColumn<bool>("failure");
        QTest::addColumn<QString>("message");
        QTest::newRow("an empty text") << false << "Didn't catch that";
        QTest::newRow("a failure") << true << "Could not write that down";
    }

    // Both answers end in the refused phase but with different words. An empty text is not pasted,
    // and the "failed" handed in is not the message shown.
    void theAppsOtherAnswers()
    {
        QFETCH(bool, failure);
        QFETCH(QString, message);
        Takes takes;
        takes.hold(2000);
        QVERIFY(takes.waitFor(PhaseKind::writing));
        if (failure)
            takes.dictation().failed(QStringLiteral("failed"), std::nullopt);
        else
            takes.dictation().received(QString(), std::nullopt);
        QVERIFY(takes.dictation().phase().is(PhaseKind::refused));
        QCOMPARE(takes.dictation().phase().message, message);
    }

    void listeningHintsAndTheLongestTake()
    {
        Takes takes(std::vector<qint16>(683, 0));
        takes.key(true);
        QTest::qWait(50);
        // A take where nothing is heard after 1.3 s says so
        takes.after(1200);
        // Real time for the take's timer to look at the clock. At 1200 ms it is still under 1.3 s,
        // so no hint may be there.
        QTest::qWait(80);
        QCOMPARE(takes.dictation().listeningHint(), std::optional<QString>());
        // Brings the take to 1400 ms, past the limit for hearing nothing.
        takes.after(200);
        QVERIFY(QTest::qWaitFor([&] { return takes.dictation().listeningHint().has_value(); }, 1000));
        QCOMPARE(*takes.dictation().listeningHint(), QStringLiteral("Nothing heard yet — speak now"));
        takes.after(Dictation::kSecondsLeftMs);
        QVERIFY(QTest::qWaitFor([&] { return takes.dictation().listeningHint() == QStringLiteral("10 seconds left"); }, 1000));
        // AND at two minutes it finishes by itself
        takes.after(Dictation::kLongestTakeMs - Dictation::kSecondsLeftMs);
        // The steps add up to the longest take and 1400 ms more, so the take must end although the
        // key was not let go.
        QVERIFY(QTest::qWaitFor([&] { return !takes.dictation().phase().is(PhaseKind::listening); }, 1000));
        // One waking belongs to the start of the take; the count of two or more shows that the app
        // is woken again during a long one.
        QVERIFY(takes.world.shell.methods().count(QStringLiteral("dictationWarm")) >= 2);
    }

    // The key is still down when the watch stops. The take goes to idle and not to the cancelled
    // phase, so the user sees nothing, but the app is still told to cancel.
    void stoppingTheWatchCancelsATakeSilently()
    {
        Takes takes;
        takes.key(true);
        takes.dictation().stopWatching();
        QVERIFY(!takes.dictation().isWatching());
        QVERIFY(takes.waitFor(PhaseKind::idle));
        QCOMPARE(takes.world.shell.methods().constLast(), QStringLiteral("dictationCancel"));
    }

    void whatTheSettingsAreToldOfDictation_data()
    {
        QTest::addColumn<bool>("shortcutMode");
        QTest::addColumn<bool>("keyWatchable");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("inputMonitoring");
        QTest::newRow("the held key, watchable") << false << true << "type" << true;
        QTest::newRow("the held key, not watchable") << false << false << "type" << false;
        // The key could be watched here, yet inputMonitoring is false, because shortcut mode does
        // not depend on watching a key.
        QTest::newRow("the shortcut") << true << true << "copy" << false;
    }

    void whatTheSettingsAreToldOfDictation()
    {
        QFETCH(bool, shortcutMode);
        QFETCH(bool, keyWatchable);
        QFETCH(QString, mode);
        QFETCH(bool, inputMonitoring);
        // No microphone factory and no clipboard are given, since the test only asks for the
        // settings and starts no take.
        DictationFixture world({}, nullptr, shortcutMode);
        world.keys.canWatch = keyWatchable;
        const QVariantMap answers = world.dictation.settingAnswers();
        QCOMPARE(answers.value("dictationMode").toString(), mode);
        QCOMPARE(answers.value("inputMonitoring").toBool(), inputMonitoring);
        // AND the rest of what dictation knows of itself: nothing watched yet, the stored shortcut by its name
        QCOMPARE(answers.value("dictationOn"), QVariant(false));
        QCOMPARE(answers.value("dictationShortcut"), QVariant("Ctrl+Alt+Space"));
        QCOMPARE(answers.value("dictationShortcutTaken"), QVariant(false));
        QCOMPARE(answers.value("dictationClashes"), QVariant(QVariantList{}));
        // The six entries are the ones compared above, so a new entry fails here until it gets a
        // check of its own.
        QCOMPARE(answers.size(), 6);
    }

    void turningOnWhereNoKeyCanBeWatchedSaysSo_data()
    {
        QTest::addColumn<bool>("shortcutMode");
        QTest::addColumn<bool>("keyWatchable");
        QTest::addColumn<bool>("flashed");
        QTest::newRow("the held key, watchable") << false << true << false;
        QTest::newRow("the held key, not watchable") << false << false << true;
        // The shortcut needs no watched key, so turning dictation on succeeds even where canWatch
        // is false.
        QTest::newRow("the shortcut") << true << false << false;
    }

    void turningOnWhereNoKeyCanBeWatchedSaysSo()
    {
        QFETCH(bool, shortcutMode);
        QFETCH(bool, keyWatchable);
        QFETCH(bool, flashed);
        DictationFixture world({}, nullptr, shortcutMode);
        world.keys.canWatch = keyWatchable;
        // Used in place of startWatching because it is the call that tells the user when the key
        // cannot be watched.
        world.dictation.turnOn();
        QCOMPARE(world.dictation.phase().is(PhaseKind::unheard), flashed);
        if (flashed) {
            QCOMPARE(world.dictation.phase().message, QStringLiteral("This desktop does not let Corvella watch a dictation key"));
            QVERIFY(!world.dictation.isWatching());
        } else {
            QCOMPARE(world.dictation.isWatching(), true);
        }
    }

    // The test and a take both want the microphone, and the take wins. The last level sent is -1,
    // a value that marks the end of the test, and listening goes on as usual.
    void aTakeStopsTheMicTest()
    {
        Takes takes;
        takes.dictation().startMicTest();
        takes.key(true);
        QVERIFY(!takes.dictation().micTestRunning());
        QCOMPARE(takes.world.shell.micLevels().constLast(), -1.0);
        QVERIFY(takes.dictation().phase().is(PhaseKind::listening));
    }
};

QTEST_MAIN(TestDictationTakes)
#include "tst_dictation_takes.moc"
