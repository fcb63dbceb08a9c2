/*
 * Checks the tray item and its panel on top of a shell that is fed the same channel messages the
 * app would send. SpiedShell supplies the shell with services that log, SpyPopoverShell records
 * what the panel asks for, and MenuBarViewModel turns the shell's state into texts and switches.
 * Most tests set preferences or send messages first, then read the model or the icon functions.
 * Others use the real MacShellPopoverShell to check the dictation hint and when a watch is
 * started. The last test follows every kind of control to the place where its request ends up.
 */
#include "await_task.h"
#include "shell_spies.h"

#include "host/platform/floating_views_engine.h"
#include "host/platform/tray_icon.h"
#include "host/tray/mac_shell_popover_shell.h"
#include "host/tray/menu_bar_view_model.h"
#include "popover_spies.h"
#include "host/tray/tray_item.h"
#include "host/tray/tray_look.h"
#include "host_channels/host_channel.h"
#include "host_channels/host_channels.h"

#include <QSignalSpy>
#include <QTest>

using namespace corvella;
using namespace corvella::test;

namespace {

// Sends one "state" message and waits for the shell's task to finish, so the new state is in force
// when this returns. Left out, the elapsed time is 0 seconds.
void panelState(MacShell &shell, bool signedIn, const QString &status, int elapsed = 0)
{
    awaitTask(shell.handle(QStringLiteral("state"),
                           QVariantMap{{"status", status}, {"signedIn", signedIn}, {"elapsed", elapsed}}));
}

} // namespace

// The tray item's icon and tooltip, and what its panel shows and does for the shell's fields.
class TestTrayPanel : public QObject
{
    Q_OBJECT

private slots:
    void theIconFollowsTheRecordingAndUnread_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("elapsed");
        QTest::addColumn<int>("unread");
        // The enum travels as an int, which needs no metatype registration for the data table.
        QTest::addColumn<int>("iconCase");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("recording at 0 s") << "recording" << 0 << 0 << int(TrayIconCase::recording) << "Recording · 00:00";
        // Recording and paused win over unread notes: 4 are unread here and the icon is still the
        // paused one. 3600 seconds are written 1:00:00, with an hour part that shorter times do
        // not have.
        QTest::newRow("paused at 3,600 s") << "paused" << 3600 << 4 << int(TrayIconCase::paused) << "Paused · 1:00:00";
        // Outside recording and paused, the elapsed time is ignored, so 59 seconds leave the
        // tooltip at the plain name. Stopping counts as idle for both the icon and the tooltip.
        QTest::newRow("idle, nothing unread") << "idle" << 59 << 0 << int(TrayIconCase::idle) << "Corvella";
        QTest::newRow("idle, one unread") << "idle" << 0 << 1 << int(TrayIconCase::unread) << "Corvella";
        QTest::newRow("idle, 250 unread") << "idle" << 0 << 250 << int(TrayIconCase::unread) << "Corvella";
        QTest::newRow("stopping") << "stopping" << 30 << 0 << int(TrayIconCase::idle) << "Corvella";
    }

    void theIconFollowsTheRecordingAndUnread()
    {
        QFETCH(QString, status);
        QFETCH(int, elapsed);
        QFETCH(int, unread);
        QFETCH(int, iconCase);
        QFETCH(QString, toolTip);
        SpiedShell spied;
        panelState(*spied.shell, true, status, elapsed);
        awaitTask(spied.shell->handle(QStringLiteral("unread"), unread));
        QCOMPARE(int(trayIconCase(spied.shell->status(), spied.shell->unread())), iconCase);
        QCOMPARE(trayToolTip(*spied.shell), toolTip);
        // Checks that each case has a picture at 22 pixels; a null pixmap would leave the tray
        // item blank.
        QVERIFY(!trayIcon(TrayIconCase(iconCase)).pixmap(22).isNull());
    }

    void theSameUnreadTwiceRedrawsOnce()
    {
        SpiedShell spied;
        awaitTask(spied.shell->handle(QStringLiteral("unread"), 3));
        // Throws away what the first message logged. takeLog empties the log, so each later check
        // sees only the calls since the last one.
        spied.takeLog();
        awaitTask(spied.shell->handle(QStringLiteral("unread"), 3));
        // An unchanged number must cause no redraw at all; the change from 3 to 4 then causes
        // exactly one.
        QCOMPARE(spied.takeLog(), QStringList());
        awaitTask(spied.shell->handle(QStringLiteral("unread"), 4));
        QCOMPARE(spied.takeLog(), QStringList{"button"});
    }

    void withoutATrayTheWindowStaysReachable()
    {
        // Can only be tested where no tray icon can be made, so the test is skipped on a desktop
        // that has one.
        if (TrayIcon::make(QStringLiteral("Corvella")))
            QSKIP("this desktop has a tray");
        FloatingViewsEngine views;
        SpiedShell spied;
        SpyPopoverShell actions;
        TrayItem tray(views);
        tray.bind(*spied.shell, actions);
        tray.install();
        // With no icon there is nothing to bring a hidden window back with, and the item has to
        // say so.
        QVERIFY(!tray.offersWayBack());
        QVERIFY(!tray.icon());
        // No item: the panel does not open.
        tray.togglePopover();
        // The toggle must stop before it reaches the actions; an untouched call list shows that it
        // did.
        QVERIFY(actions.calls.isEmpty());
    }

    void thePanelPlacesItselfInsideTheArea_data()
    {
        QTest::addColumn<QRect>("item");
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<QPoint>("origin");
        const QRect area(0, 0, 1280, 800);
        // The panel is 310 by 400 and centred on the item. QRect's integer centre of 1000 to 1023
        // is 1011, and 1011 - 155 = 856; the top is the item's lower edge, 24.
        QTest::newRow("under an item at the top") << QRect(1000, 0, 24, 24) << QPoint() << QPoint(856, 24);
        // Below the item there is no room, so the panel goes above it: 776 - 400 = 376.
        QTest::newRow("above an item at the bottom") << QRect(600, 776, 24, 24) << QPoint() << QPoint(456, 376);
        // Centred, the left edge would be 1267 - 155 = 1112 and the panel would run out of the
        // area, so it is held at 1280 - 310 = 970.
        QTest::newRow("an item in the corner") << QRect(1256, 0, 24, 24) << QPoint() << QPoint(970, 24);
        // With an empty item rectangle the pointer decides: 200 - 155 = 45 across, and a gap of 8
        // below it gives 108.
        QTest::newRow("near the pointer") << QRect() << QPoint(200, 100) << QPoint(45, 108);
        // 790 + 8 + 400 would pass the lower edge at 800, so the panel flips above the pointer:
        // 790 - 8 - 400 = 382.
        QTest::newRow("pointer at the bottom") << QRect() << QPoint(200, 790) << QPoint(45, 382);
    }

    void thePanelPlacesItselfInsideTheArea()
    {
        QFETCH(QRect, item);
        QFETCH(QPoint, pointer);
        QFETCH(QPoint, origin);
        QCOMPARE(popoverPosition(item, pointer, QSize(310, 400), QRect(0, 0, 1280, 800)), origin);
    }

    void thePanelShowsTheShellsState_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("state");
        // Being signed out wins over a running recording. Of the other rows, paused still shows
        // the recording panel, while stopping already shows the idle one.
        QTest::newRow("signed out while recording") << false << "recording" << "signedOut";
        QTest::newRow("stopping") << true << "stopping" << "idle";
        QTest::newRow("idle") << true << "idle" << "idle";
        QTest::newRow("paused") << true << "paused" << "recording";
    }

    void thePanelShowsTheShellsState()
    {
        QFETCH(bool, signedIn);
        QFETCH(QString, status);
        QFETCH(QString, state);
        SpiedShell spied;
        SpyPopoverShell actions;
        // The model is built before the state is sent, so this also checks that it follows the
        // shell rather than keeping what it saw at the start.
        MenuBarViewModel model(*spied.shell, actions);
        panelState(*spied.shell, signedIn, status, 59);
        QCOMPARE(model.state(), state);
        if (status == QLatin1String("paused")) {
            QCOMPARE(model.texts().value("caption").toString(), QStringLiteral("Paused · 00:59"));
            QCOMPARE(model.texts().value("pauseOrResume").toString(), QStringLiteral("Resume"));
        }
    }

    void theDictationRowsFollowTheSwitches_data()
    {
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<bool>("watching");
        QTest::addColumn<bool>("copies");
        QTest::addColumn<bool>("dictate");
        QTest::addColumn<bool>("options");
        QTest::addColumn<QString>("trailing");
        // Without permission both rows are hidden even though the watch is on. The trailing text
        // of this row is not compared, as there is no row to carry it.
        QTest::newRow("not allowed") << false << true << false << false << false << "hint";
        // Dictation that is allowed but off keeps its row, which then offers to turn it on; the
        // options appear only once it is on.
        QTest::newRow("allowed and off") << true << false << false << true << false << "Turn on";
        QTest::newRow("on, typing") << true << true << false << true << true << "hint";
        QTest::newRow("on, copying") << true << true << true << true << true << "hint";
    }

    void theDictationRowsFollowTheSwitches()
    {
        QFETCH(bool, allowed);
        QFETCH(bool, watching);
        QFETCH(bool, copies);
        QFETCH(bool, dictate);
        QFETCH(bool, options);
        QFETCH(QString, trailing);
        SpiedShell spied;
        SpyPopoverShell actions;
        actions.copies = copies;
        MenuBarViewModel model(*spied.shell, actions);
        panelState(*spied.shell, true, QStringLiteral("idle"));
        spied.dictationSpy->watching = watching;
        spied.shell->setDictationOn(watching);
        awaitTask(spied.shell->handle(QStringLiteral("dictationAllowed"), QVariantMap{{"allowed", allowed}}));
        // Set a second time because handling the permission message may change the watch itself.
        // This way the row's values hold when the model is read, whatever the message did.
        spied.dictationSpy->watching = watching;
        spied.shell->setDictationOn(watching);
        QCOMPARE(model.showDictate(), dictate);
        QCOMPARE(model.showDictationOptions(), options);
        QCOMPARE(model.copies(), copies);
        if (dictate)
            QCOMPARE(model.texts().value("dictateTrailing").toString(), trailing);
        if (copies)
            QCOMPARE(model.texts().value("shortcutLine").toString(), QStringLiteral("Shortcut: Ctrl+Alt+Space"));
    }

    void theKeyIsNamedByItsStoredName_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("title");
        // The stored names are the Mac ones, while the title shows what the same key is called
        // here: Option becomes Alt.
        QTest::newRow("rightOption") << "rightOption" << "Key: Right Alt";
        QTest::newRow("leftOption") << "leftOption" << "Key: Left Alt";
        QTest::newRow("fn") << "fn" << "Key: fn";
    }

    void theKeyIsNamedByItsStoredName()
    {
        QFETCH(QString, stored);
        QFETCH(QString, title);
        SpiedShell spied;
        spied.preferences.setString(QStringLiteral("dictationKey"), stored);
        // A new shell, built after the key was stored, so that it starts out with that key. It
        // borrows the services of the spied one and must not outlive it.
        MacShell shell(ShellServices{spied.preferences, spied.microphone, spied.pages, spied.restarter});
        SpyPopoverShell actions;
        MenuBarViewModel model(shell, actions);
        QCOMPARE(model.texts().value("keyTitle").toString(), title);
    }

    void theRecentListAndTheBarSwitch()
    {
        SpiedShell spied;
        SpyPopoverShell actions;
        MenuBarViewModel model(*spied.shell, actions);
        panelState(*spied.shell, true, QStringLiteral("idle"));
        QVERIFY(model.recent().isEmpty());
        awaitTask(spied.shell->handle(QStringLiteral("recent"),
                                      QVariantMap{{"notes", QVariantList{QVariantMap{{"id", "b"}, {"title", "<b>Two</b>"}},
                                                                         QVariantMap{{"id", "a"}, {"title", "One"}}}}}));
        QCOMPARE(model.recent().size(), 2);
        // The notes keep the order they were sent in, and the title comes through with its markup
        // untouched; escaping is not the model's work.
        QCOMPARE(model.recent().first().toMap().value("title").toString(), QStringLiteral("<b>Two</b>"));
        QVERIFY(model.showBarSwitch());
        // In mode "never" there is no bar to switch, so the panel must not offer it. Again a new
        // shell is built after the preference is set.
        spied.preferences.setString(QStringLiteral("pillMode"), QStringLiteral("never"));
        MacShell never(ShellServices{spied.preferences, spied.microphone, spied.pages, spied.restarter});
        MenuBarViewModel neverModel(never, actions);
        QVERIFY(!neverModel.showBarSwitch());
    }

    void theSecondChanceStartsOnlyAWishedAllowedStoppedWatch_data()
    {
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<bool>("wished");
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("starts");
        // A watch starts only when all three conditions hold; each other row breaks just one of
        // them.
        QTest::newRow("allowed, wished, stopped") << true << true << false << true;
        QTest::newRow("not allowed") << false << true << false << false;
        QTest::newRow("not wished") << true << false << false << false;
        QTest::newRow("already running") << true << true << true << false;
    }

    void theSecondChanceStartsOnlyAWishedAllowedStoppedWatch()
    {
        QFETCH(bool, allowed);
        QFETCH(bool, wished);
        QFETCH(bool, running);
        QFETCH(bool, starts);
        SpiedShell spied;
        awaitTask(spied.shell->handle(QStringLiteral("dictationAllowed"), QVariantMap{{"allowed", allowed}}));
        // The wish is the stored preference, while the running state is set apart from it on the
        // spy and the shell. That is how a wished but stopped watch comes about.
        spied.preferences.setBool(QStringLiteral("dictationOn"), wished);
        spied.dictationSpy->watching = running;
        spied.shell->setDictationOn(running);
        // Drops what the setup logged, so a "watch" entry found below can only come from the
        // second chance.
        spied.takeLog();
        MacShellPopoverShell actions(*spied.shell, nullptr);
        actions.dictationSecondChance();
        QCOMPARE(spied.takeLog().contains(QStringLiteral("watch")), starts);
        // Dictation is on afterwards if it was just started or was running already: the last row
        // starts nothing and still ends up on.
        QCOMPARE(spied.shell->dictationOn(), starts || running);
    }

    void theHintNamesTheKeyAndHowToUseIt_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("handsFree");
        QTest::addColumn<QString>("hint");
        // The verb depends on the hands-free setting: a key that must stay down is held, one that
        // switches dictation on is pressed.
        QTest::newRow("held Right Alt") << "rightOption" << false << "hold Right Alt";
        QTest::newRow("hands-free Right Alt") << "rightOption" << true << "press Right Alt";
        QTest::newRow("held Left Alt") << "leftOption" << false << "hold Left Alt";
        QTest::newRow("held fn") << "fn" << false << "hold fn";
    }

    void theHintNamesTheKeyAndHowToUseIt()
    {
        QFETCH(QString, key);
        QFETCH(bool, handsFree);
        QFETCH(QString, hint);
        SpiedShell spied;
        spied.preferences.setString(QStringLiteral("dictationKey"), key);
        spied.preferences.setBool(QStringLiteral("dictationHandsFree"), handsFree);
        MacShell shell(ShellServices{spied.preferences, spied.microphone, spied.pages, spied.restarter});
        MacShellPopoverShell actions(shell, nullptr);
        QCOMPARE(actions.dictationHint(), hint);
        QVERIFY(!actions.dictationCopies());
    }

    void eachControlClosesOrStays()
    {
        SpiedShell spied;
        HostChannels channels;
        QStringList sent;
        // Plays the app's end of the shell channel and notes each request as "method" or
        // "method:argument".
        channels.appEnd(HostChannels::shell).setHandler([&sent](QString method, QVariant argument) -> QCoro::Task<QVariant> {
            sent.append(argument.isValid() ? method + QLatin1Char(':') + argument.toString() : method);
            co_return QVariant();
        });
        spied.shell->attach(channels);
        SpyPopoverShell actions;
        MenuBarViewModel model(*spied.shell, actions);
        QSignalSpy closes(&model, &MenuBarViewModel::closeRequested);
        panelState(*spied.shell, true, QStringLiteral("idle"));
        model.record();
        // Counts are running totals, so each check also shows that the calls since the last one
        // closed nothing more than they should.
        QCOMPARE(closes.count(), 1);
        // These six are switches and choices, after which the panel stays open for the next one.
        model.toggleDictation();
        model.chooseKey(QStringLiteral("rightOption"));
        model.setHandsFree(true);
        model.toggleMeetingPrompts();
        model.toggleMeetingAutoStop();
        model.toggleOpenAtLogin();
        QCOMPARE(closes.count(), 1);
        model.quickNote();
        model.openNote(QStringLiteral("n1"));
        model.changeShortcut();
        // One from record and one each from the note, the opened note and the shortcut settings: 1
        // + 3 = 4.
        QCOMPARE(closes.count(), 4);
        // Pausing and stopping need a recording, so the state changes before those controls are
        // used.
        panelState(*spied.shell, true, QStringLiteral("recording"));
        model.pauseOrResume();
        model.toggleBar();
        QCOMPARE(closes.count(), 4);
        model.stop();
        QCOMPARE(closes.count(), 5);
        // The settings and the bar switch go to the actions, in the order used above. The
        // remaining controls are absent here because they go to the app instead.
        QCOMPARE(actions.calls, (QStringList{"dictationOn", "key:rightOption", "handsFree:on", "meetingPrompts",
                                             "meetingAutoStop", "login", "pill"}));
        // Changing the shortcut reaches the app as a menu request for the dictation settings. The
        // list is polled for, since the requests may still be on their way through the event loop.
        QTRY_COMPARE(sent, (QStringList{"record", "quickNote", "openNote:n1", "menu:dictationSettings",
                                        "pause", "stop"}));
    }
};

// Icons and pixmaps need a GUI application, so the guiless main would not do here.
QTEST_MAIN(TestTrayPanel)
#include "tst_tray_panel.moc"
