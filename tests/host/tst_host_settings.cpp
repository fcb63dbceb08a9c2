/*
 * Drives the settings side of MacShell the way the app does, by named calls with argument maps,
 * and checks the answers, the stored preferences and what reaches the other parts.
 * HostSettingsWorld supplies the shell with fakes around it: takeLog() gives what the parts were
 * asked to do and appCalls what was sent to the app. world.restart() stands for a new start of the
 * host with the same stored preferences, so a value that is still there after it has been saved.
 * Messages to the app need attach() first.
 */
#include "await_task.h"
#include "host_settings_world.h"
#include "logging/log.h"

#include <QSignalSpy>
#include <QTest>

using namespace corvella;
using namespace corvella::test;

namespace {

// A value of the settings a row looks at: a key of the "macSettings" answer, or the stored shortcut.
QVariant settingOf(HostSettingsWorld &world, const QString &field)
{
    // The "macSettings" answer has no entry for the shortcut, so this one is read from the shell
    // itself.
    if (field == QLatin1String("storedShortcut"))
        return world.shell->dictationShortcut();
    return world.macSettings().value(field);
}

void runEvent(HostSettingsWorld &world, const QString &event)
{
    // The event words of the dictation table. "allow" and "forbid" are the app's say, "on" and
    // "off" the user's wish, and each pair is one call with a true or false argument; any other
    // word does nothing.
    if (event == QLatin1String("attach"))
        world.shell->attach(world.channels);
    else if (event == QLatin1String("restart"))
        world.restart();
    else if (event == QLatin1String("allow") || event == QLatin1String("forbid"))
        world.call(QStringLiteral("dictationAllowed"), QVariantMap{{"allowed", event == QLatin1String("allow")}});
    else if (event == QLatin1String("on") || event == QLatin1String("off"))
        world.call(QStringLiteral("setDictation"), QVariantMap{{"on", event == QLatin1String("on")}});
}

} // namespace

// The host's own settings as the app's panes read and change them, the three switches of dictation, and
// opening at login.
class TestHostSettings : public QObject
{
    Q_OBJECT

private slots:
    void aFirstStartHasTheDefaults()
    {
        HostSettingsWorld world;
        world.microphone.answer = QStringLiteral("granted");
        MacShell &shell = *world.shell;
        QCOMPARE(shell.pillMode(), QStringLiteral("back"));
        QCOMPARE(shell.dictationKey(), QStringLiteral("rightOption"));
        QCOMPARE(shell.dictationShortcut(), QStringLiteral("49:6144"));
        QVERIFY(shell.meetingPromptsOn());
        QVERIFY(shell.meetingAutoStopOn());
        QVERIFY(!shell.dictationAllowed());
        QVERIFY(!shell.opensAtLogin());
        // The whole map is compared, so an entry added to the answer or left out of it fails here.
        // "mic" repeats the answer given to the fake above.
        QCOMPARE(world.macSettings(),
                 (QVariantMap{{"openAtLogin", false}, {"startHidden", false}, {"closeQuits", false},
                              {"meetingPrompts", true}, {"meetingAutoStop", true}, {"pillMode", "back"},
                              {"callApps", QStringList()}, {"mutedApps", QStringList()}, {"mic", "granted"},
                              {"meetingAudio", false}, {"dictationOn", false}, {"dictationKey", "rightOption"},
                              {"dictationHandsFree", false}, {"postEvents", true}, {"dictationAllowed", false},
                              {"micName", "Microphone"}}));
    }

    void theSettingsNameTheDefaultInputAndWhetherKeysCanBeSent()
    {
        HostSettingsWorld world;
        world.inputs.name = QStringLiteral("Built-in Audio Analog Stereo");
        world.paste.allowed = false;
        // The fakes were changed after the shell was made, so the answer has to ask them each time
        // and not keep what it found at the start.
        QCOMPARE(world.macSettings().value("micName"), QVariant("Built-in Audio Analog Stereo"));
        QCOMPARE(world.macSettings().value("postEvents"), QVariant(false));
    }

    void eachKeyOfTheSettingsChangesOnlyItsOwnValue_data()
    {
        // before holds changes made first, change is the one under test, and field names what
        // settingOf() then has to find as value.
        QTest::addColumn<QVariantList>("before");
        QTest::addColumn<QVariantMap>("change");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        const QVariantList none;
        auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };
        row("start hidden") << none << QVariantMap{{"key", "startHidden"}, {"on", true}} << "startHidden" << QVariant(true);
        // Only a true boolean turns the switch on; the number 1 counts as off.
        row("start hidden, on as a number") << none << QVariantMap{{"key", "startHidden"}, {"on", 1}} << "startHidden"
                                            << QVariant(false);
        row("close quits") << none << QVariantMap{{"key", "closeQuits"}, {"on", true}} << "closeQuits" << QVariant(true);
        // A change without "on" turns the switch off, which shows only because it was turned on
        // first.
        row("close quits off again") << QVariantList{QVariantMap{{"key", "closeQuits"}, {"on", true}}}
                                     << QVariantMap{{"key", "closeQuits"}} << "closeQuits" << QVariant(false);
        row("bar never") << none << QVariantMap{{"key", "pillMode"}, {"value", "never"}} << "pillMode" << QVariant("never");
        // The mode is stored and answered as sent; unlike the dictation key below, it is not held
        // against the known words.
        row("bar mode not checked") << none << QVariantMap{{"key", "pillMode"}, {"value", "sideways"}} << "pillMode"
                                    << QVariant("sideways");
        row("bar mode missing") << QVariantList{QVariantMap{{"key", "pillMode"}, {"value", "always"}}}
                                << QVariantMap{{"key", "pillMode"}} << "pillMode" << QVariant("back");
        row("hands-free") << none << QVariantMap{{"key", "dictationHandsFree"}, {"on", true}} << "dictationHandsFree"
                          << QVariant(true);
        row("left alt") << none << QVariantMap{{"key", "dictationKey"}, {"value", "leftOption"}} << "dictationKey"
                        << QVariant("leftOption");
        // An unknown key is refused and the earlier "fn" stays, where falling back to the default
        // would give "rightOption".
        row("a key that is none") << QVariantList{QVariantMap{{"key", "dictationKey"}, {"value", "fn"}}}
                                  << QVariantMap{{"key", "dictationKey"}, {"value", "x"}} << "dictationKey" << QVariant("fn");
        row("a key as a number") << none << QVariantMap{{"key", "dictationKey"}, {"value", 3}} << "dictationKey"
                                 << QVariant("rightOption");
        // The name controlOptionD is stored as 2:6144, in the same form as the default 49:6144.
        row("a shortcut by its old name") << none << QVariantMap{{"key", "dictationShortcut"}, {"value", "controlOptionD"}}
                                          << "storedShortcut" << QVariant("2:6144");
        row("a shortcut that does not parse") << none << QVariantMap{{"key", "dictationShortcut"}, {"value", "1:2:3"}}
                                              << "storedShortcut" << QVariant("49:6144");
        // No entry belongs to "volume", so the row watches a neighbour that also takes "on" to see
        // that it was not changed instead.
        row("an unknown key") << none << QVariantMap{{"key", "volume"}, {"on", true}} << "startHidden" << QVariant(false);
        row("a key of another type") << none << QVariantMap{{"key", 4}, {"on", true}} << "startHidden" << QVariant(false);
    }

    void eachKeyOfTheSettingsChangesOnlyItsOwnValue()
    {
        QFETCH(QVariantList, before);
        QFETCH(QVariantMap, change);
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        HostSettingsWorld world;
        for (const QVariant &earlier : before)
            world.set(earlier.toMap());
        world.set(change);
        QCOMPARE(settingOf(world, field), value);
        // AND the host keeps it for its next start
        world.restart();
        QCOMPARE(settingOf(world, field), value);
    }

    void theMeetingRowsGoToTheCallPrompts_data()
    {
        // change is sent to the host, calls is what the call prompts are asked to do, and switches
        // are the prompts and auto-stop switches afterwards, in that order.
        QTest::addColumn<QVariantMap>("change");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QVariantList>("switches");
        QTest::newRow("prompts off") << QVariantMap{{"key", "meetingPrompts"}, {"on", false}} << QStringList{"togglePrompts"}
                                     << QVariantList{false, true};
        // The call prompts are told to toggle, not given a state, so the host has to compare
        // first; a toggle here would turn the prompts off.
        QTest::newRow("prompts on while on") << QVariantMap{{"key", "meetingPrompts"}, {"on", true}} << QStringList{}
                                             << QVariantList{true, true};
        // No "on" means off here as well, and since auto-stop was on that takes one toggle.
        QTest::newRow("auto-stop off") << QVariantMap{{"key", "meetingAutoStop"}} << QStringList{"toggleAutoStop"}
                                       << QVariantList{true, false};
        QTest::newRow("an app muted") << QVariantMap{{"key", "askForApp"}, {"app", "Zoom"}, {"on", false}}
                                      << QStringList{"ask:Zoom:false"} << QVariantList{true, true};
        QTest::newRow("an app asked for again") << QVariantMap{{"key", "askForApp"}, {"app", "Zoom"}, {"on", true}}
                                                << QStringList{"ask:Zoom:true"} << QVariantList{true, true};
        QTest::newRow("ask for no app") << QVariantMap{{"key", "askForApp"}, {"on", false}} << QStringList{}
                                        << QVariantList{true, true};
    }

    void theMeetingRowsGoToTheCallPrompts()
    {
        QFETCH(QVariantMap, change);
        QFETCH(QStringList, calls);
        QFETCH(QVariantList, switches);
        HostSettingsWorld world;
        world.meeting->callApps = {"Zoom", "Slack"};
        world.meeting->muted = {"Slack"};
        world.set(change);
        QCOMPARE(world.takeLog(), calls);
        const QVariantMap answer = world.macSettings();
        QCOMPARE((QVariantList{answer.value("meetingPrompts"), answer.value("meetingAutoStop")}), switches);
        QCOMPARE(answer.value("callApps"), QVariant(QStringList{"Zoom", "Slack"}));
        // Still only Slack, in the Zoom rows too: the fake writes the request down without
        // changing its list, and the answer repeats that list.
        QCOMPARE(answer.value("mutedApps"), QVariant(QStringList{"Slack"}));
    }

    // The preferences store "off", so a key that was never written means on. First only the
    // prompts are stored as off, then the two are swapped, and each time the shell is checked
    // after a restart.
    void theMeetingSwitchesAreReadTheOtherWayRoundAtTheStart()
    {
        HostSettingsWorld world;
        world.preferences.setBool("meetingPromptsOff", true);
        world.restart();
        QVERIFY(!world.shell->meetingPromptsOn());
        QVERIFY(world.shell->meetingAutoStopOn());
        world.preferences.setBool("meetingAutoStopOff", true);
        world.preferences.setBool("meetingPromptsOff", false);
        world.restart();
        QVERIFY(world.shell->meetingPromptsOn());
        QVERIFY(!world.shell->meetingAutoStopOn());
    }

    void changesAreAnnouncedAndReachTheirParts()
    {
        HostSettingsWorld world;
        QSignalSpy changed(world.shell.get(), &MacShell::settingsChanged);
        world.set({{"key", "pillMode"}, {"value", "always"}});
        QCOMPARE(changed.size(), 1);
        QCOMPARE(world.takeLog(), QStringList{"bar"});
        // The key is looked at again for clashes; a new shortcut replaces a registered one.
        world.set({{"key", "dictationKey"}, {"value", "fn"}});
        world.set({{"key", "dictationShortcut"}, {"value", "49:4096"}});
        // takeLog() empties the log, so "bar" is not repeated here; the first entry comes from the
        // new key, the second from the new shortcut.
        QCOMPARE(world.takeLog(), (QStringList{"clashes:notify", "shortcut"}));
        QCOMPARE(changed.size(), 3);
        QCOMPARE(world.shell->dictationHint(), QStringLiteral("hold it"));
    }

    void theDictationSwitches_data()
    {
        // The stored keys are set to true before the events run. allowed is the app's say, wish
        // the stored "dictationOn", and runs whether the watch is on, which needs both of them and
        // a watch that can start. sent lists the state changes told to the app.
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<bool>("canWatch");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<bool>("wish");
        QTest::addColumn<bool>("runs");
        QTest::addColumn<QStringList>("sent");
        const QStringList fresh;
        const QStringList allowedAndOn{"dictationAllowed", "dictationOn"};
        auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };
        // "restart" comes first because the stored keys are written after the world has made its
        // shell, so a new start has to pick them up.
        row("made and attached, allowed and on") << allowedAndOn << true << QStringList{"restart", "attach"} << true << true
                                                 << true << QStringList{"dictationState:true"};
        row("made and attached, allowed only") << QStringList{"dictationAllowed"} << true << QStringList{"restart", "attach"}
                                               << true << false << false << QStringList{};
        row("turned on while allowed") << fresh << true << QStringList{"attach", "allow", "on"} << true << true << true
                                       << QStringList{"dictationState:true"};
        // The wish is stored even though the watch did not start, and the app is not told that
        // dictation is on.
        row("turned on, but the watch cannot start") << fresh << false << QStringList{"attach", "allow", "on"} << true
                                                     << true << false << QStringList{};
        // Turning on is refused without a trace: no wish is kept that a later "allow" could act
        // on.
        row("turned on while not allowed") << fresh << true << QStringList{"attach", "on"} << false << false << false
                                           << QStringList{};
        row("turned off") << fresh << true << QStringList{"attach", "allow", "on", "off"} << true << false << false
                          << QStringList{"dictationState:true", "dictationState:false"};
        // "restart" and "attach" start the watch, and "forbid" stops it and sends the false. "off"
        // then has nothing to stop and sends nothing, but it still clears the stored wish.
        row("turned off while not allowed") << allowedAndOn << true << QStringList{"restart", "attach", "forbid", "off"}
                                            << false << false << false
                                            << QStringList{"dictationState:true", "dictationState:false"};
        row("forbidden by the app") << fresh << true << QStringList{"attach", "allow", "on", "forbid"} << false << true
                                    << false << QStringList{"dictationState:true", "dictationState:false"};
        // Forbidding stopped the watch but left the wish alone, so the second "allow" starts it
        // again with no second "on".
        row("allowed again") << fresh << true << QStringList{"attach", "allow", "on", "forbid", "allow"} << true << true
                             << true << QStringList{"dictationState:true", "dictationState:false", "dictationState:true"};
        // Both the permission and the wish outlive the restart, so attaching starts dictation
        // again. The restart itself sends no false, hence true twice in a row.
        row("the wish outlives a start") << fresh << true << QStringList{"attach", "allow", "on", "restart", "attach"}
                                         << true << true << true
                                         << QStringList{"dictationState:true", "dictationState:true"};
    }

    void theDictationSwitches()
    {
        QFETCH(QStringList, stored);
        QFETCH(bool, canWatch);
        QFETCH(QStringList, events);
        QFETCH(bool, allowed);
        QFETCH(bool, wish);
        QFETCH(bool, runs);
        QFETCH(QStringList, sent);
        HostSettingsWorld world;
        for (const QString &key : stored)
            world.preferences.setBool(key, true);
        for (const QString &event : events) {
            // Set before every event and not once ahead of the loop, so that it also holds for the
            // part world.dictation points at after a "restart".
            world.dictation->canWatch = canWatch;
            runEvent(world, event);
        }
        QCOMPARE(world.shell->dictationAllowed(), allowed);
        QCOMPARE(world.preferences.getBool("dictationOn").value_or(false), wish);
        QCOMPARE(world.dictation->isWatching(), runs);
        QCOMPARE(world.shell->dictationOn(), runs);
        QCOMPARE(world.macSettings().value("dictationOn"), QVariant(runs));
        QTRY_COMPARE(world.appCalls, sent);
    }

    void turningOnAgainSendsNothingButLooksForClashesAgain()
    {
        HostSettingsWorld world;
        world.shell->attach(world.channels);
        world.call(QStringLiteral("dictationAllowed"), QVariantMap{{"allowed", true}});
        // Drops what attaching and allowing wrote, so that the comparison below sees the two calls
        // alone.
        world.takeLog();
        QCOMPARE(world.call(QStringLiteral("turnOnDictation")), QVariant(true));
        QCOMPARE(world.call(QStringLiteral("turnOnDictation")), QVariant(true));
        // Both calls close the popover and look for clashes, but dictation is already on at the
        // second, so the app hears of it once.
        QCOMPARE(world.takeLog(), (QStringList{"closePopover", "clashes:notify", "closePopover", "clashes:notify"}));
        QTRY_COMPARE(world.appCalls, QStringList{"dictationState:true"});
    }

    void openingAtLogin_data()
    {
        QTest::addColumn<bool>("before");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantMap>("arguments");
        QTest::addColumn<bool>("after");
        // setOpenAtLogin without "on" means on, while the openAtLogin setting without "on" means
        // off like the other switches; the two defaults must not be merged.
        QTest::newRow("turned on without saying so") << false << "setOpenAtLogin" << QVariantMap{} << true;
        QTest::newRow("turned off") << true << "setOpenAtLogin" << QVariantMap{{"on", false}} << false;
        QTest::newRow("on while on") << true << "setOpenAtLogin" << QVariantMap{{"on", true}} << true;
        QTest::newRow("the setting without on turns it off") << true << "setMacSetting" << QVariantMap{{"key", "openAtLogin"}}
                                                              << false;
        QTest::newRow("the setting on") << false << "setMacSetting" << QVariantMap{{"key", "openAtLogin"}, {"on", true}}
                                        << true;
    }

    void openingAtLogin()
    {
        QFETCH(bool, before);
        QFETCH(QString, method);
        QFETCH(QVariantMap, arguments);
        QFETCH(bool, after);
        HostSettingsWorld world;
        world.login.enabled = before;
        const QVariant answer = world.call(method, arguments);
        if (method == QLatin1String("setOpenAtLogin"))
            QCOMPARE(answer, QVariant(after));
        QCOMPARE(world.login.enabled, after);
        // A switch that already stands right is not written again: on while on gives 0 changes,
        // the other rows 1.
        QCOMPARE(world.login.changes, before == after ? 0 : 1);
        QCOMPARE(world.macSettings().value("openAtLogin"), QVariant(after));
    }

    void aRefusedLoginSwitchIsLoggedAndTheRealStateAnswered()
    {
        HostSettingsWorld world;
        QStringList lines;
        setLogSink([&lines](const QString &line) { lines << line; });
        world.login.refusal = QStringLiteral("the autostart folder is read-only");
        QSignalSpy changed(world.shell.get(), &MacShell::settingsChanged);
        QCOMPARE(world.call(QStringLiteral("setOpenAtLogin"), QVariantMap{{"on", true}}), QVariant(false));
        // Taken off before the checks: the sink writes to lines, and a failed check returns at
        // once and would leave it pointing at a list that is gone.
        setLogSink({});
        QVERIFY(!world.shell->opensAtLogin());
        QCOMPARE(changed.size(), 0);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].contains("[MacShell]") && lines[0].contains("open at login: the autostart folder is read-only"),
                 qPrintable(lines[0]));
    }

    void aTakeThatHeardNothingIsReportedOnlyOnceTheAppListens()
    {
        HostSettingsWorld world;
        world.shell->sendDictationNotHeard(QStringLiteral("noSpeech"), QStringLiteral("quiet"));
        world.shell->attach(world.channels);
        world.shell->sendDictationNotHeard(QStringLiteral("farOnly"), QStringLiteral("far"));
        // Two reports are made but one call reaches the app: a report made before attach() is not
        // saved up for later.
        QTRY_COMPARE(world.appCalls, QStringList{"dictationNotHeard:"});
    }
};

QTEST_GUILESS_MAIN(TestHostSettings)
#include "tst_host_settings.moc"
