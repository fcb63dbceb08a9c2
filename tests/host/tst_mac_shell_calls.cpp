/*
 * Sends calls to MacShell::handle as the app would and checks three things: the answer, the steps
 * the spies wrote to their shared log, and the value the shell keeps afterwards. The large table
 * covers the reading of arguments, where a value of the wrong type is replaced by a default and
 * not converted. Smaller tests cover permissions, recent notes, labels and the clock. The last one
 * attaches a second shell to real channels and checks the order in which its parts start.
 */
#include "await_task.h"
#include "host_channels/host_channel_error.h"
#include "host_channels/host_channels.h"
#include "shell_spies.h"

#include <QTest>

using namespace corvella;
using namespace corvella::test;

namespace {

// The shell's value a row looks at, by name.
QVariant shellField(SpiedShell &spied, const QString &name)
{
    // Lets a table row name the value it checks as plain text, since a row can hold data but no
    // getter. The results are wrapped in QVariant so one column fits them all.
    MacShell &shell = *spied.shell;
    if (name == QLatin1String("status"))
        return shell.status();
    if (name == QLatin1String("elapsed"))
        return shell.elapsed();
    if (name == QLatin1String("signedIn"))
        return shell.signedIn();
    if (name == QLatin1String("after"))
        return shell.after();
    // The marker keeps a missing note id apart from one that is present but empty.
    if (name == QLatin1String("noteId"))
        return shell.savedNoteId().value_or(QStringLiteral("<none>"));
    if (name == QLatin1String("dark"))
        return shell.dark();
    // Both flags come back as one list, open first and then fold, so a single row can check the
    // pair.
    if (name == QLatin1String("map"))
        return QVariantList{shell.mapOpen(), shell.mapFold()};
    if (name == QLatin1String("unread"))
        return shell.unread();
    if (name == QLatin1String("labels"))
        return shell.labels();
    if (name == QLatin1String("dictationAllowed"))
        return shell.dictationAllowed();
    // With no page opened the answer is -1, because last() must not be called on an empty list.
    // The page is turned into an int to match how the rows state it.
    if (name == QLatin1String("page"))
        return spied.pages.opened.isEmpty() ? -1 : int(spied.pages.opened.last());
    if (name == QLatin1String("restarts"))
        return spied.restarter.restarts;
    // Reached for a name not listed above. The invalid value then differs from the valid one a row
    // expects, so a misspelt field fails instead of passing unnoticed.
    return QVariant();
}

// Takes the place of an answer in rows where the call is expected to throw, so refusals fit the
// same answer column as ordinary results.
const QVariant notImplemented = QStringLiteral("<not implemented>");

} // namespace

// Every call the app makes on the shell channel, with arguments of every wrong shape.
class TestMacShellCalls : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a method, its argument, the answer, the steps logged during the call, and a
    // field with the value it must hold afterwards. An empty field name means that no kept value
    // is checked.
    void eachCallTakesItsDefaultsForWhatItCannotRead_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        const QVariant none;
        // The steps of a state call that leaves the shell idle. No state row passes a usable
        // status, so they all share this chain; recording in its first entry matches the status
        // the test set beforehand.
        const QStringList idleChain{"bookkeeping:recording", "stopRetry", "hotKey:off", "menus", "button", "bar"};
        auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };
        row("state without arguments") << "state" << none << none << idleChain << "status" << QVariant("idle");
        // Elapsed was 9 before the call, so 0 shows that a state call resets what it does not
        // carry instead of keeping the earlier value.
        row("state of a list") << "state" << QVariant(QVariantList{1}) << none << idleChain << "elapsed" << QVariant(0);
        // A double is refused even when it is a whole number: 3.0 gives 0, while the next row's
        // 42, sent as qlonglong, is taken.
        row("state elapsed as a double") << "state" << QVariant(QVariantMap{{"elapsed", 3.0}}) << none << idleChain
                                         << "elapsed" << QVariant(0);
        row("state elapsed") << "state" << QVariant(QVariantMap{{"elapsed", qlonglong(42)}}) << none << idleChain
                             << "elapsed" << QVariant(42);
        // QVariant's own conversion would turn 1 into true. Expecting false pins down that the
        // type is checked before the value is used.
        row("state signed in as a number") << "state" << QVariant(QVariantMap{{"signedIn", qlonglong(1)}}) << none
                                           << idleChain << "signedIn" << QVariant(false);
        row("state status as a number") << "state" << QVariant(QVariantMap{{"status", qlonglong(1)}}) << none
                                        << idleChain << "status" << QVariant("idle");
        // The earlier id n1 must be gone as well, so an unreadable id clears the note and does not
        // leave the old one in place.
        row("state note id as a number") << "state" << QVariant(QVariantMap{{"noteId", qlonglong(1)}}) << none
                                         << idleChain << "noteId" << QVariant("<none>");
        row("theme of a text") << "theme" << QVariant("light") << none << QStringList{} << "dark" << QVariant(true);
        // Converting 0 would give false, which is also the value set beforehand. True can
        // therefore come only from the default.
        row("theme dark as a number") << "theme" << QVariant(QVariantMap{{"dark", qlonglong(0)}}) << none
                                      << QStringList{} << "dark" << QVariant(true);
        row("theme light") << "theme" << QVariant(QVariantMap{{"dark", false}}) << none << QStringList{} << "dark"
                           << QVariant(false);
        // The test sets open to true and fold to false beforehand, so both flags have to change to
        // reach their defaults.
        row("map menu without arguments") << "mapMenu" << none << none << QStringList{"menus"} << "map"
                                          << QVariant(QVariantList{false, true});
        // Each flag falls back on its own: the number for open becomes false, while the readable
        // false for fold is kept although its default is true.
        row("map menu open as a number") << "mapMenu" << QVariant(QVariantMap{{"open", qlonglong(1)}, {"fold", false}})
                                         << none << QStringList{"menus"} << "map" << QVariant(QVariantList{false, false});
        row("unread") << "unread" << QVariant(qlonglong(3)) << none << QStringList{"button"} << "unread" << QVariant(3);
        // The unreadable count becomes 0, which the shell already has, so no redraw of the button
        // is logged.
        row("unread as a double") << "unread" << QVariant(3.0) << none << QStringList{} << "unread" << QVariant(0);
        // The count is expected as the bare argument. Inside a map it is not looked for, and the
        // result is 0 again.
        row("unread in a map") << "unread" << QVariant(QVariantMap{{"count", qlonglong(3)}}) << none << QStringList{}
                               << "unread" << QVariant(0);
        // One value that is not a text discards the whole map, so the good label for quit is lost
        // too, and so is the one set beforehand. The menus are still rebuilt.
        row("labels with a number") << "labels" << QVariant(QVariantMap{{"quit", "Beenden"}, {"n", qlonglong(1)}})
                                    << none << QStringList{"menus"} << "labels" << QVariant(QVariantMap{});
        row("labels of a list") << "labels" << QVariant(QVariantList{"quit"}) << none << QStringList{"menus"}
                                << "labels" << QVariant(QVariantMap{});
        // An empty text is a valid label and is kept as given.
        row("labels") << "labels" << QVariant(QVariantMap{{"quit", ""}}) << none << QStringList{"menus"} << "labels"
                      << QVariant(QVariantMap{{"quit", ""}});
        // Permission is given by a real true only. The number leaves dictation forbidden, and the
        // resume step of the next row does not happen.
        row("dictation allowed as a number") << "dictationAllowed" << QVariant(QVariantMap{{"allowed", qlonglong(1)}})
                                             << none << QStringList{} << "dictationAllowed" << QVariant(false);
        row("dictation allowed") << "dictationAllowed" << QVariant(QVariantMap{{"allowed", true}}) << none
                                 << QStringList{"resume"} << "dictationAllowed" << QVariant(true);
        // This call defaults to on, unlike the other switches in the table, so a call without
        // arguments turns the login item on.
        row("open at login without arguments") << "setOpenAtLogin" << none << QVariant(true)
                                               << QStringList{"toggleLogin"} << "" << none;
        // The number 0 counts as unreadable and not as off, so the default applies and the item is
        // turned on.
        row("open at login off as a number") << "setOpenAtLogin" << QVariant(QVariantMap{{"on", qlonglong(0)}})
                                             << QVariant(true) << QStringList{"toggleLogin"} << "" << none;
        // The answer is already false without a toggle, so nothing is logged.
        row("open at login off") << "setOpenAtLogin" << QVariant(QVariantMap{{"on", false}}) << QVariant(false)
                                 << QStringList{} << "" << none;
        // Screen capture is the page for a missing pane, for an unknown one such as audio and for
        // a pane that is no text.
        row("privacy without a pane") << "openPrivacy" << none << none << QStringList{} << "page"
                                      << QVariant(int(SettingsPage::screenCapture));
        row("privacy of audio") << "openPrivacy" << QVariant(QVariantMap{{"pane", "audio"}}) << none << QStringList{}
                                << "page" << QVariant(int(SettingsPage::screenCapture));
        row("privacy of a number") << "openPrivacy" << QVariant(QVariantMap{{"pane", qlonglong(2)}}) << none
                                   << QStringList{} << "page" << QVariant(int(SettingsPage::screenCapture));
        row("privacy of the microphone") << "openPrivacy" << QVariant(QVariantMap{{"pane", "microphone"}}) << none
                                         << QStringList{} << "page" << QVariant(int(SettingsPage::microphone));
        row("privacy of typing") << "openPrivacy" << QVariant(QVariantMap{{"pane", "accessibility"}}) << none
                                 << QStringList{} << "page" << QVariant(int(SettingsPage::accessibility));
        // The log shows a missing text as a dash. The call is still passed on to dictation, with
        // nothing in place of the unreadable number.
        row("dictated text as a number") << "dictationText" << QVariant(QVariantMap{{"text", qlonglong(4)}}) << none
                                         << QStringList{"text:-"} << "" << none;
        row("dictated text") << "dictationText" << QVariant(QVariantMap{{"text", "hello"}}) << none
                             << QStringList{"text:hello"} << "" << none;
        row("dictation failed of a list") << "dictationFailed" << QVariant(QVariantList{}) << none
                                          << QStringList{"failed:-"} << "" << none;
        // An empty tag ends up in the log just as a missing one would.
        row("empty output tag") << "dictationOutput" << QVariant(QVariantMap{{"tag", ""}}) << none
                                << QStringList{"tag:-"} << "" << none;
        row("output tag") << "dictationOutput" << QVariant(QVariantMap{{"tag", "EN"}}) << none
                          << QStringList{"tag:EN"} << "" << none;
        row("mic test on as a number") << "testMic" << QVariant(QVariantMap{{"on", qlonglong(1)}}) << none
                                       << QStringList{"micTest:off"} << "" << none;
        row("mic test on") << "testMic" << QVariant(QVariantMap{{"on", true}}) << none << QStringList{"micTest:on"}
                           << "" << none;
        // Without a key there is nothing to set, so the call ends without a step.
        row("setting without a key") << "setMacSetting" << QVariant(QVariantMap{{"on", true}}) << none
                                     << QStringList{} << "" << none;
        // Here the key is readable and only the switch is not, so the setting is still written,
        // with false.
        row("setting on as a number") << "setMacSetting" << QVariant(QVariantMap{{"key", "closeQuits"}, {"on", qlonglong(1)}})
                                      << none << QStringList{"set:closeQuits:false:-:-"} << "" << none;
        row("setting for an app") << "setMacSetting"
                                  << QVariant(QVariantMap{{"key", "askForApp"}, {"on", true}, {"app", "Zoom"}}) << none
                                  << QStringList{"set:askForApp:true:-:Zoom"} << "" << none;
        // The double 1.0 is read as off, so this call turns dictation off and ends the watch.
        row("dictation on as a double") << "setDictation" << QVariant(QVariantMap{{"on", 1.0}}) << QVariant(false)
                                        << QStringList{"dictation:off", "unwatch"} << "" << none;
        // The answer is false because the test never allows dictation: the attempt is logged, yet
        // dictation does not come on.
        row("dictation turned on") << "turnOnDictation" << none << QVariant(false) << QStringList{"dictation:on"}
                                   << "" << none;
        // The first two parts arrive as empty texts and the last two as missing ones, which gives
        // the run of colons and the two dashes.
        row("clash without arguments") << "dictationClash" << none << none << QStringList{"clash:::-:-"} << "" << none;
        row("cancel the shortcut") << "cancelDictationShortcut" << none << none << QStringList{"cancelShortcut"}
                                   << "" << none;
        row("settings") << "macSettings" << none << QVariant(QVariantMap{}) << QStringList{} << "" << none;
        row("show the window") << "showWindow" << none << none << QStringList{"closePopover"} << "" << none;
        row("meeting audio trial") << "requestMeetingAudio" << none << QVariant(false) << QStringList{"probe"} << ""
                                   << none;
        row("record a shortcut") << "recordDictationShortcut" << none << none << QStringList{} << "" << none;
        // Restarts are counted by the restarter and leave no entry in the log, so this row checks
        // the count as a field.
        row("restart") << "restartApp" << none << none << QStringList{} << "restarts" << QVariant(1);
        row("unknown") << "dictate" << none << notImplemented << QStringList{} << "" << none;
        // Method names are matched with their case, so State is as unknown as a name that does not
        // exist.
        row("wrong case") << "State" << none << notImplemented << QStringList{} << "" << none;
    }

    void eachCallTakesItsDefaultsForWhatItCannotRead()
    {
        QFETCH(QString, method);
        QFETCH(QVariant, argument);
        QFETCH(QVariant, answer);
        QFETCH(QStringList, steps);
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        SpiedShell spied;
        // GIVEN a shell that differs from every default the row expects
        awaitTask(spied.shell->handle(QStringLiteral("state"),
                                      QVariantMap{{"status", "recording"}, {"elapsed", qlonglong(9)}, {"signedIn", true},
                                                  {"noteId", "n1"}}));
        awaitTask(spied.shell->handle(QStringLiteral("theme"), QVariantMap{{"dark", false}}));
        awaitTask(spied.shell->handle(QStringLiteral("mapMenu"), QVariantMap{{"open", true}, {"fold", false}}));
        awaitTask(spied.shell->handle(QStringLiteral("labels"), QVariantMap{{"quit", "Q"}}));
        // Throws away the steps of the four calls above, so the comparison below sees only those
        // of the row's own call.
        spied.takeLog();
        // WHEN the app calls
        QVariant got;
        // Only notImplemented is turned into the marker; any other failure is caught by the
        // comparison in the handler.
        try {
            got = awaitTask(spied.shell->handle(method, argument));
        } catch (const HostChannelError &error) {
            QCOMPARE(error.failure(), HostChannelFailure::notImplemented);
            got = notImplemented;
        }
        // THEN it answers, does and keeps what the channel's table says
        QCOMPARE(got, answer);
        QStringList log = spied.takeLog();
        // The closePrompt step is left out of the comparison for state calls alone. For any other
        // method it stays in the log, where an unexpected one fails the row.
        if (method == QLatin1String("state"))
            log.removeAll(QStringLiteral("closePrompt"));
        QCOMPARE(log, steps);
        if (!field.isEmpty())
            QCOMPARE(shellField(spied, field), value);
    }

    void theSettingsAnswerHoldsHowDictationRunsHere()
    {
        SpiedShell spied;
        // The values are set on the spy and must come back unchanged, which shows that the shell
        // passes on dictation's own answers. In the table the same call gives an empty map.
        spied.dictationSpy->answers = {{"dictationMode", "type"}, {"inputMonitoring", false}};
        const QVariant answer = awaitTask(spied.shell->handle(QStringLiteral("macSettings"), QVariant()));
        QCOMPARE(answer, QVariant(QVariantMap{{"dictationMode", "type"}, {"inputMonitoring", false}}));
    }

    void turningDictationOnStartsTheWatchOnlyWhenAllowed_data()
    {
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("allowed") << true << QStringList{"dictation:on", "closePopover", "watch"};
        QTest::newRow("not allowed") << false << QStringList{"dictation:on"};
    }

    void turningDictationOnStartsTheWatchOnlyWhenAllowed()
    {
        QFETCH(bool, allowed);
        QFETCH(QStringList, steps);
        SpiedShell spied;
        awaitTask(spied.shell->handle(QStringLiteral("dictationAllowed"), QVariantMap{{"allowed", allowed}}));
        // Allowing dictation logs a resume step, which would otherwise stand before the steps
        // expected here.
        spied.takeLog();
        const QVariant answer = awaitTask(spied.shell->handle(QStringLiteral("setDictation"), QVariantMap{{"on", true}}));
        QCOMPARE(spied.takeLog(), steps);
        // The answer tells whether dictation is on afterwards, not what was asked for: on with
        // allowed false gives false.
        QCOMPARE(answer, QVariant(allowed));
        QCOMPARE(spied.shell->dictationOn(), allowed);
    }

    void permissionsNameEachAccess()
    {
        // The map is gathered from several places: the microphone service, the stored preferences
        // and the settings part. Dictation is neither allowed nor turned on here, so its two
        // entries are false.
        SpiedShell spied;
        spied.microphone.answer = QStringLiteral("granted");
        spied.preferences.setBool(QStringLiteral("meetingAudioAllowed"), true);
        spied.settingsSpy->loginItem = true;
        const QVariant answer = awaitTask(spied.shell->handle(QStringLiteral("permissions"), QVariant()));
        QCOMPARE(answer, QVariant(QVariantMap{{"mic", "granted"}, {"meetingAudio", true}, {"dictation", false},
                                              {"dictationAllowed", false}, {"openAtLogin", true}}));
    }

    void theMicrophoneRequestAnswersWhetherItWasGranted_data()
    {
        QTest::addColumn<bool>("grants");
        QTest::newRow("granted") << true;
        QTest::newRow("refused") << false;
    }

    void theMicrophoneRequestAnswersWhetherItWasGranted()
    {
        QFETCH(bool, grants);
        SpiedShell spied;
        spied.microphone.grants = grants;
        QCOMPARE(awaitTask(spied.shell->handle(QStringLiteral("requestMic"), QVariant())), QVariant(grants));
        // The user is asked once in either case; a refusal does not lead to a second request.
        QCOMPARE(spied.microphone.requests, 1);
    }

    void recentKeepsTheEntriesWithAnIdInOrder()
    {
        SpiedShell spied;
        // Of the five entries, a and b remain. The second has no id, the third has a number for
        // one, and the fourth is no map. The last keeps its place with an empty title, since a
        // number is not accepted as text.
        const QVariantList notes{QVariantMap{{"id", "a"}, {"title", "First"}, {"when", "9:00 AM"}},
                                 QVariantMap{{"title", "No id"}}, QVariantMap{{"id", qlonglong(5)}},
                                 QVariant("not a map"), QVariantMap{{"id", "b"}, {"title", qlonglong(2)}}};
        awaitTask(spied.shell->handle(QStringLiteral("recent"), QVariantMap{{"notes", notes}}));
        QCOMPARE(spied.shell->recent(),
                 (QList<RecentNote>{{"a", "First", "9:00 AM"}, {"b", QString(), QString()}}));
        // An argument that is no map empties the list; the two notes from the call before do not
        // stay.
        awaitTask(spied.shell->handle(QStringLiteral("recent"), QVariant(qlonglong(1))));
        QVERIFY(spied.shell->recent().isEmpty());
    }

    void theSameUnreadCountTwiceRedrawsOnce()
    {
        SpiedShell spied;
        awaitTask(spied.shell->handle(QStringLiteral("unread"), QVariant(qlonglong(2))));
        awaitTask(spied.shell->handle(QStringLiteral("unread"), QVariant(qlonglong(2))));
        // The first call changes the count from 0 to 2 and redraws the button. The second brings
        // the same 2 and logs nothing.
        QCOMPARE(spied.takeLog(), QStringList{"button"});
    }

    void theAppsLabelWinsOverTheEnglishDefault()
    {
        SpiedShell spied;
        QCOMPARE(spied.shell->text("quit", "Quit Corvella"), QStringLiteral("Quit Corvella"));
        awaitTask(spied.shell->handle(QStringLiteral("labels"), QVariantMap{{"quit", "ထွက်"}, {"open", ""}}));
        QCOMPARE(spied.shell->text("quit", "Quit Corvella"), QStringLiteral("ထွက်"));
        // An empty label from the app still counts as its choice, so the default is not used. A
        // key the app never sent, such as record below, does fall back to it.
        QCOMPARE(spied.shell->text("open", "Open"), QString());
        QCOMPARE(spied.shell->text("record", "Record"), QStringLiteral("Record"));
    }

    void theClockShowsHoursOnlyFromAnHourOn_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "00:00";
        QTest::newRow("59") << 59 << "00:59";
        QTest::newRow("3599") << 3599 << "59:59";
        QTest::newRow("3600") << 3600 << "1:00:00";
        // 3725 seconds are 1 hour, 2 minutes and 5 seconds. Minutes and seconds are filled up to
        // two digits, the hour is not.
        QTest::newRow("3725") << 3725 << "1:02:05";
        QTest::newRow("36000") << 36000 << "10:00:00";
    }

    void theClockShowsHoursOnlyFromAnHourOn()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(MacShell::clock(seconds), text);
    }

    void attachOpensTheChannelsAndStartsThePartsInOrder()
    {
        SpiedShell spied;
        // The preferences have to be set before the shell below is made and attached, since they
        // are where it learns that dictation was allowed and on.
        spied.preferences.setBool(QStringLiteral("dictationAllowed"), true);
        spied.preferences.setBool(QStringLiteral("dictationOn"), true);
        // Declared before the shell, so the channels are destroyed after it and outlast the shell
        // that is attached to them.
        HostChannels channels;
        QStringList appCalls;
        // Set before attach(), so the state the shell reports while starting finds a handler
        // waiting.
        channels.appEnd(HostChannels::shell).setHandler([&appCalls](QString method, QVariant argument) -> QCoro::Task<QVariant> {
            appCalls << method + QLatin1Char(':') + argument.toString();
            co_return QVariant();
        });
        // A shell made after the user allowed dictation and had it on.
        ShellParts parts;
        auto dictation = std::make_unique<SpyDictation>(spied.log);
        parts.dictation = std::move(dictation);
        parts.tray = std::make_unique<SpyTray>(spied.log);
        parts.meeting = std::make_unique<SpyMeeting>(spied.log);
        parts.menus = std::make_unique<SpyMenus>(spied.log);
        // The parts are held by unique pointers, so they have to be moved in, and the shell owns
        // them from here on. The spies share one log, which keeps their steps in a single order.
        MacShell shell(ShellServices{spied.preferences, spied.microphone, spied.pages, spied.restarter}, std::move(parts));
        shell.attach(channels);
        // These four steps are done by the time attach() returns. The retarget step and the report
        // to the app are waited for below, as they may need the event loop.
        QCOMPARE(*spied.log, (QStringList{"tray", "detector", "watch", "clashes"}));
        QTRY_COMPARE(spied.log->last(), QStringLiteral("retarget"));
        QTRY_COMPARE(appCalls, QStringList{"dictationState:true"});
        QVERIFY(shell.channelOpen());
        // Compares addresses: opening the host end of the edit channel again must give the very
        // object the shell holds.
        QCOMPARE(shell.editChannel(), &channels.openHostEnd(HostChannels::edit));
        // The app's calls now reach the shell.
        awaitTask(channels.appEnd(HostChannels::shell).invoke(QStringLiteral("unread"), qlonglong(4)));
        QCOMPARE(shell.unread(), 4);
    }
};

QTEST_GUILESS_MAIN(TestMacShellCalls)
#include "tst_mac_shell_calls.moc"
