/*
 * Feeds a MacShell "state" messages and checks the order of the steps they set off, the state the
 * shell then exposes, and the values a new shell starts with. The tests work on a SpiedShell,
 * whose spies write step names into one shared log. They wait for a message's task to finish
 * before reading the log, and empty the log after set-up so that only the message or key press
 * under test is compared.
 */
#include "await_task.h"
#include "shell_spies.h"

#include <QSignalSpy>
#include <QTest>

using namespace corvella;
using namespace corvella::test;

namespace {

// Varies only the status and stays signed in. It returns once the shell's task has finished, so a
// caller can read the log straight away.
void sendState(MacShell &shell, const QString &status)
{
    awaitTask(shell.handle(QStringLiteral("state"), QVariantMap{{"status", status}, {"signedIn", true}}));
}

} // namespace

// The chain every "state" message runs, step by step.
class TestMacShellState : public QObject
{
    Q_OBJECT

private slots:
    // In these rows bookkeeping names the status being left, not the new one. The hot key goes on
    // for recording and paused and off for stopping and idle, and stopRetry runs just where the
    // hot key goes off. closePrompt is missing from the two rows that end in idle.
    void eachStatusRunsTheChainInOrder_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("recording");
        QTest::newRow("idle to recording")
            << "idle" << "recording"
            << QStringList{"closePrompt", "bookkeeping:idle", "hotKey:on", "menus", "button", "bar"} << true;
        QTest::newRow("recording to paused")
            << "recording" << "paused"
            << QStringList{"closePrompt", "bookkeeping:recording", "hotKey:on", "menus", "button", "bar"} << true;
        QTest::newRow("recording to stopping")
            << "recording" << "stopping"
            << QStringList{"closePrompt", "bookkeeping:recording", "stopRetry", "hotKey:off", "menus", "button", "bar"}
            << false;
        QTest::newRow("stopping to idle")
            << "stopping" << "idle"
            << QStringList{"bookkeeping:stopping", "stopRetry", "hotKey:off", "menus", "button", "bar"} << false;
        // A repeated status still runs its chain; nothing is skipped because the status is
        // unchanged.
        QTest::newRow("idle again") << "idle" << "idle"
                                    << QStringList{"bookkeeping:idle", "stopRetry", "hotKey:off", "menus", "button", "bar"}
                                    << false;
    }

    void eachStatusRunsTheChainInOrder()
    {
        QFETCH(QString, before);
        QFETCH(QString, status);
        QFETCH(QStringList, steps);
        QFETCH(bool, recording);
        SpiedShell spied;
        sendState(*spied.shell, before);
        // Drops the steps logged while reaching the "before" status.
        spied.takeLog();
        sendState(*spied.shell, status);
        QCOMPARE(spied.takeLog(), steps);
        QCOMPARE(spied.shell->isRecording(), recording);
        QCOMPARE(spied.shell->lastStatus(), status);
    }

    void theHiddenBarComesBackOnlyOnceIdle()
    {
        SpiedShell spied;
        MacShell &shell = *spied.shell;
        QSignalSpy hiddenChanges(&shell, &MacShell::pillHiddenChanged);
        // GIVEN a recording whose bar the user hid with the hot key
        sendState(shell, QStringLiteral("recording"));
        // A std::function is empty until something is assigned, and calling an empty one throws,
        // so this stops the test first if recording set no hot key.
        QVERIFY(spied.recordingBar->hotKey);
        spied.takeLog();
        spied.recordingBar->hotKey();
        QVERIFY(shell.pillHidden());
        // Hiding redoes the bar alone, not the whole chain.
        QCOMPARE(spied.takeLog(), QStringList{"bar"});
        // WHEN it pauses and stops, the bar stays hidden
        sendState(shell, QStringLiteral("paused"));
        QVERIFY(shell.pillHidden());
        sendState(shell, QStringLiteral("stopping"));
        QVERIFY(shell.pillHidden());
        // THEN idle shows it again for the next recording
        sendState(shell, QStringLiteral("idle"));
        QVERIFY(!shell.pillHidden());
        // One change for hiding and one for idle showing it again; the paused and stopping
        // messages must add none.
        QCOMPARE(hiddenChanges.count(), 2);
    }

    void theHotKeyDoesNothingOnceTheRecordingEnded()
    {
        SpiedShell spied;
        MacShell &shell = *spied.shell;
        sendState(shell, QStringLiteral("recording"));
        // Copied while recording, so the action can still be called after the hotKey:off step,
        // like a key press that arrives late.
        const std::function<void()> action = spied.recordingBar->hotKey;
        sendState(shell, QStringLiteral("stopping"));
        spied.takeLog();
        action();
        QVERIFY(!shell.pillHidden());
        QVERIFY(spied.takeLog().isEmpty());
    }

    void theStateIsPublishedBeforeTheStepsRun()
    {
        SpiedShell spied;
        MacShell &shell = *spied.shell;
        QSignalSpy changes(&shell, &MacShell::stateChanged);
        awaitTask(shell.handle(QStringLiteral("state"),
                               QVariantMap{{"status", "recording"}, {"elapsed", qlonglong(61)}, {"signedIn", true},
                                           {"after", "saving"}, {"noteId", "n7"}}));
        // Five fields in one message still give a single stateChanged.
        QCOMPARE(changes.count(), 1);
        QCOMPARE(shell.elapsed(), 61);
        QCOMPARE(shell.after(), QStringLiteral("saving"));
        QCOMPARE(shell.savedNoteId(), std::optional<QString>(QStringLiteral("n7")));
        QVERIFY(shell.signedIn());
    }

    void theInitialValuesComeFromTheHostsPreferences()
    {
        SpiedShell fresh;
        QCOMPARE(fresh.shell->status(), QStringLiteral("idle"));
        QVERIFY(fresh.shell->dark());
        QVERIFY(fresh.shell->meetingAudioOn());
        QCOMPARE(fresh.shell->dictationKey(), QStringLiteral("rightOption"));
        QCOMPARE(fresh.shell->dictationShortcut(), QStringLiteral("49:6144"));
        QCOMPARE(fresh.shell->pillMode(), QStringLiteral("back"));
        // The stored preference is the negative one, meetingPromptsOff, so with nothing stored the
        // prompts are on; setting it to true below turns them off.
        QVERIFY(fresh.shell->meetingPromptsOn());
        QVERIFY(fresh.shell->meetingAutoStopOn());
        QVERIFY(!fresh.shell->quitConfirmed());

        SpiedShell set;
        set.preferences.setString(QStringLiteral("pillMode"), QStringLiteral("never"));
        set.preferences.setBool(QStringLiteral("meetingPromptsOff"), true);
        set.preferences.setString(QStringLiteral("dictationKey"), QStringLiteral("rightOption"));
        // The preferences were written after set's own shell was constructed, so a second shell
        // over the same services is built to start from them.
        MacShell shell(ShellServices{set.preferences, set.microphone, set.pages, set.restarter});
        QCOMPARE(shell.pillMode(), QStringLiteral("never"));
        QVERIFY(!shell.meetingPromptsOn());
        QCOMPARE(shell.dictationKey(), QStringLiteral("rightOption"));
    }
};

QTEST_GUILESS_MAIN(TestMacShellState)
#include "tst_mac_shell_state.moc"
