/*
 * Checks the menu bar built from a MacShell's sign-in, status, labels and map flags, and where a
 * chosen command is delivered. State reaches the shell through its handle method. Some tests then
 * call mainMenuSections for a one-off list of sections; others bind a MainMenu and call install,
 * which builds the menu again only if one of its inputs changed. With a bound menu, install comes
 * after the messages and before the sections or shortcuts are read or a command is chosen, because
 * a choice is checked against what the menu holds.
 */
#include "await_task.h"
#include "shell_spies.h"

#include "host/shell/main_menu.h"
#include "host_channels/host_channel.h"
#include "host_channels/host_channels.h"

#include <QSignalSpy>
#include <QTest>

using namespace corvella;
using namespace corvella::test;

namespace {

void mainMenuState(MacShell &shell, bool signedIn, const QString &status = QStringLiteral("idle"))
{
    awaitTask(shell.handle(QStringLiteral("state"), QVariantMap{{"status", status}, {"signedIn", signedIn}}));
}

// Flattens a section to its commands with "-" for each separator, so one list comparison covers
// items, order and grouping.
QStringList commandsOf(const MainMenuSection &section)
{
    QStringList commands;
    for (const MainMenuEntry &entry : section.entries)
        commands.append(entry.separator ? QStringLiteral("-") : entry.command);
    return commands;
}

// The result points into the list passed in, so it is good only as long as that list lives
// unchanged. It is null when no section has the title, which is how a missing View menu shows up.
const MainMenuSection *sectionTitled(const QList<MainMenuSection> &sections, const QString &title)
{
    for (const MainMenuSection &section : sections) {
        if (section.title == title)
            return &section;
    }
    return nullptr;
}

// The eleven View entries present whenever the user is signed in. An open map puts its own block
// in front of them, and menu:map.allNotes stays here because it does not need an open map.
const QStringList ownedViewItems{"menu:toggleSidebar", "-", "menu:back", "-", "menu:home", "menu:notes",
                                 "menu:todo", "menu:askAi", "-", "menu:map.allNotes", "-"};

} // namespace

// The window's menu bar: which inputs rebuild it, what it holds signed in and out and with a map, and where its
// commands go.
class TestMainMenu : public QObject
{
    Q_OBJECT

private slots:
    // Each row is one message sent to a shell that is signed in, idle, without a map and holding
    // three labels. The label rows repeat the whole set with one difference, so that difference
    // alone decides the outcome.
    void onlyItsInputsRebuildIt_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<bool>("rebuilds");
        const QVariantMap labels{{"menuFile", "File"}, {"menuSidebar", "Hide Sidebar"}, {"menuHome", "Home"}};
        // No status is sent, and that must count as the same idle state as before.
        QTest::newRow("the same state again") << "state" << QVariant(QVariantMap{{"signedIn", true}}) << false;
        QTest::newRow("the clock moved on") << "state" << QVariant(QVariantMap{{"signedIn", true}, {"elapsed", 9}})
                                            << false;
        QTest::newRow("signed out") << "state" << QVariant(QVariantMap{{"signedIn", false}}) << true;
        QTest::newRow("recording") << "state"
                                   << QVariant(QVariantMap{{"signedIn", true}, {"status", "recording"}}) << true;
        QTest::newRow("a map opens") << "mapMenu" << QVariant(QVariantMap{{"open", true}}) << true;
        // No map is open, so the View menu shows no fold item either way, yet the fold flag alone
        // is enough to rebuild.
        QTest::newRow("the map does not fold") << "mapMenu" << QVariant(QVariantMap{{"fold", false}}) << true;
        QVariantMap home = labels;
        home["menuHome"] = "Start";
        // A changed menuHome is not noticed by itself, unlike menuFile and menuSidebar below. The
        // menu keeps its old title until another input moves.
        QTest::newRow("only menuHome changed") << "labels" << QVariant(home) << false;
        QVariantMap file = labels;
        file["menuFile"] = "ဖိုင်";
        QTest::newRow("menuFile changed") << "labels" << QVariant(file) << true;
        QVariantMap sidebar = labels;
        sidebar["menuSidebar"] = "Show Sidebar";
        QTest::newRow("menuSidebar changed") << "labels" << QVariant(sidebar) << true;
        QVariantMap more = labels;
        more["menuTodo"] = "To-do";
        // Going from three labels to four rebuilds, although the first three keep their texts.
        QTest::newRow("one label more") << "labels" << QVariant(more) << true;
    }

    void onlyItsInputsRebuildIt()
    {
        QFETCH(QString, method);
        QFETCH(QVariant, argument);
        QFETCH(bool, rebuilds);
        SpiedShell spied;
        MainMenu menu(QStringLiteral("Corvella"));
        menu.bind(*spied.shell);
        // GIVEN a signed-in shell with three labels, its menu built once
        mainMenuState(*spied.shell, true);
        awaitTask(spied.shell->handle(QStringLiteral("labels"),
                                      QVariantMap{{"menuFile", "File"}, {"menuSidebar", "Hide Sidebar"}, {"menuHome", "Home"}}));
        menu.install();
        const QList<MainMenuSection> before = menu.sections();
        // Attached after the first install, so the count starts at zero and covers the second
        // install only.
        QSignalSpy rebuilt(&menu, &MainMenu::menusChanged);
        // WHEN one message comes
        awaitTask(spied.shell->handle(method, argument));
        menu.install();
        // THEN the menu is built again only when its key moved
        QCOMPARE(rebuilt.count(), rebuilds ? 1 : 0);
        if (!rebuilds) {
            const MainMenuSection *view = sectionTitled(menu.sections(), QStringLiteral("View"));
            QVERIFY(view);
            // Entry 4 is menu:home, after toggleSidebar, a separator, back and another separator.
            // In the menuHome row the shell already holds "Start", so reading "Home" here shows
            // that the earlier sections were kept.
            QCOMPARE(view->entries.at(4).title, QStringLiteral("Home"));
        }
    }

    void itsItemsFollowSignInAndTheMap_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("mapOpen");
        QTest::addColumn<bool>("mapFold");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("view");
        const QStringList signedInMenus{"Corvella", "File", "Edit", "View", "Window"};
        const QStringList mapBlock{"menu:map.zoomIn", "menu:map.zoomOut", "menu:map.fit", "menu:map.actual", "-",
                                   "menu:map.find", "menu:map.fold", "menu:map.controls", "-"};
        QStringList noFold = mapBlock;
        // The fold item sits between find and controls, so taking it out leaves no doubled
        // separator.
        noFold.removeAll("menu:map.fold");
        // Sign-in outranks the map: both map flags are on here, and still File and View are gone.
        QTest::newRow("signed out") << false << true << true << QStringList{"Corvella", "Edit", "Window"}
                                    << QStringList();
        QTest::newRow("signed in") << true << false << true << signedInMenus << ownedViewItems;
        QTest::newRow("map open") << true << true << true << signedInMenus << mapBlock + ownedViewItems;
        QTest::newRow("map open without fold") << true << true << false << signedInMenus << noFold + ownedViewItems;
    }

    void itsItemsFollowSignInAndTheMap()
    {
        QFETCH(bool, signedIn);
        QFETCH(bool, mapOpen);
        QFETCH(bool, mapFold);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, view);
        SpiedShell spied;
        mainMenuState(*spied.shell, signedIn);
        awaitTask(spied.shell->handle(QStringLiteral("mapMenu"), QVariantMap{{"open", mapOpen}, {"fold", mapFold}}));
        // The last argument says whether there is an update check; false leaves app:checkUpdates
        // out.
        const QList<MainMenuSection> sections = mainMenuSections(*spied.shell, QStringLiteral("Corvella"), false);
        QStringList shownTitles;
        for (const MainMenuSection &section : sections)
            shownTitles.append(section.title);
        QCOMPARE(shownTitles, titles);
        const MainMenuSection *viewMenu = sectionTitled(sections, QStringLiteral("View"));
        // A missing View menu compares as an empty list, which is what the signed-out row expects.
        QCOMPARE(viewMenu ? commandsOf(*viewMenu) : QStringList(), view);
        if (mapOpen && signedIn && !mapFold) {
            // The full map block has nine entries with its separators, so eight are left without
            // fold: 19 in the View menu less the 11 owned ones. No remaining entry may carry
            // Ctrl+E.
            QCOMPARE(view.size() - ownedViewItems.size(), 8);
            for (const MainMenuEntry &entry : viewMenu->entries)
                QVERIFY(entry.shortcut != QLatin1String("Ctrl+E"));
        }
        // Settings stays, dimmed while signed out; Search Notes goes.
        const MainMenuEntry settings = sections.first().entries.first();
        QCOMPARE(settings.command, QStringLiteral("menu:settings"));
        QCOMPARE(settings.enabled, signedIn);
        QCOMPARE(commandsOf(*sectionTitled(sections, QStringLiteral("Edit"))).contains("menu:palette"), signedIn);
        // The application's own section has the same entries signed in or out; only the enabled
        // flag of Settings differs.
        QCOMPARE(commandsOf(sections.first()), (QStringList{"menu:settings", "-", "app:quit"}));
    }

    void theRecordItemReadsStopAndStillSendsRecord()
    {
        SpiedShell spied;
        mainMenuState(*spied.shell, true, QStringLiteral("recording"));
        // File is second only while signed in; signed out, index 1 would be Edit.
        const MainMenuSection file = mainMenuSections(*spied.shell, QStringLiteral("Corvella"), false).at(1);
        QCOMPARE(file.entries.first().title, QStringLiteral("Stop"));
        // The title follows the status but the command does not, so the receiver gets menu:record
        // for starting and stopping alike and must tell them apart by its own state.
        QCOMPARE(file.entries.first().command, QStringLiteral("menu:record"));
        QCOMPARE(file.entries.first().shortcut, QStringLiteral("Ctrl+R"));
    }

    void theUpdaterAddsItsCheckOnlyWhereThereIsOne()
    {
        SpiedShell spied;
        QCOMPARE(commandsOf(mainMenuSections(*spied.shell, "Corvella", true).first()),
                 (QStringList{"menu:settings", "app:checkUpdates", "-", "app:quit"}));
        int checks = 0;
        // The callback is what gives this menu its update check. No channel is attached, so the
        // count can rise only by choose calling it directly.
        MainMenu menu(QStringLiteral("Corvella"), [&checks] { ++checks; });
        menu.bind(*spied.shell);
        menu.install();
        menu.choose(QStringLiteral("app:checkUpdates"));
        QCOMPARE(checks, 1);
    }

    void commandsGoToTheAppAndEditsToTheEditChannel()
    {
        SpiedShell spied;
        HostChannels channels;
        QStringList shellCalls;
        QStringList editCalls;
        // Joins method and argument with a colon. The expected "menu:map.allNotes" therefore means
        // the method "menu" with the argument "map.allNotes".
        channels.appEnd(HostChannels::shell).setHandler([&shellCalls](QString method, QVariant argument) -> QCoro::Task<QVariant> {
            shellCalls.append(method + QLatin1Char(':') + argument.toString());
            co_return QVariant();
        });
        channels.appEnd(HostChannels::edit).setHandler([&editCalls](QString method, QVariant) -> QCoro::Task<QVariant> {
            // The edit channel gets the bare action as its method: choosing "edit:copy" arrives as
            // "copy".
            editCalls.append(method);
            co_return QVariant();
        });
        MainMenu menu(QStringLiteral("Corvella"));
        menu.bind(*spied.shell);
        spied.shell->attach(channels);
        // Signing in before install puts menu:map.allNotes on the menu; otherwise choosing it
        // would be dropped like the map item below.
        mainMenuState(*spied.shell, true);
        menu.install();
        // Clears what attaching and signing in logged, so the closePopover count at the end
        // belongs to the choices alone.
        spied.takeLog();
        menu.choose(QStringLiteral("menu:map.allNotes"));
        menu.choose(QStringLiteral("edit:copy"));
        // A map item while no map is open is not on the menu.
        menu.choose(QStringLiteral("menu:map.fit"));
        // Retried because the calls may arrive only after the event loop has run. Comparing whole
        // lists also catches a stray menu:map.fit.
        QTRY_COMPARE(shellCalls, (QStringList{"menu:map.allNotes"}));
        QTRY_COMPARE(editCalls, (QStringList{"copy"}));
        // The window came forward for the app's command only.
        QCOMPARE(spied.takeLog().count(QStringLiteral("closePopover")), 1);
    }

    void aCommandWithoutAChannelIsDropped()
    {
        SpiedShell spied;
        MainMenu menu(QStringLiteral("Corvella"));
        menu.bind(*spied.shell);
        mainMenuState(*spied.shell, true);
        menu.install();
        // Nothing was attached to the shell, so both choices have nowhere to go. They must return
        // quietly and open no channel themselves.
        menu.choose(QStringLiteral("menu:home"));
        menu.choose(QStringLiteral("edit:paste"));
        QVERIFY(!spied.shell->channelOpen());
        QVERIFY(!spied.shell->editChannel());
    }

    void signedOutTheKeysOfTheAppAreNotBound()
    {
        SpiedShell spied;
        MainMenu menu(QStringLiteral("Corvella"));
        menu.bind(*spied.shell);
        menu.install();
        QStringList sequences;
        // Each shortcut is a QVariant holding a map, with its key combination under "sequence".
        for (const QVariant &key : menu.shortcuts())
            sequences.append(key.toMap().value("sequence").toString());
        // Quit only: Settings is dimmed, and the Edit keys belong to the focused field.
        QCOMPARE(sequences, (QStringList{"Ctrl+Q"}));
        mainMenuState(*spied.shell, true);
        // The shortcuts follow the installed menu, so signing in shows up in them after another
        // install.
        menu.install();
        sequences.clear();
        for (const QVariant &key : menu.shortcuts())
            sequences.append(key.toMap().value("sequence").toString());
        QVERIFY(sequences.contains("Ctrl+,"));
        QVERIFY(sequences.contains("Ctrl+K"));
        QVERIFY(sequences.contains("Ctrl+Alt+S"));
        // Signing in does not change this: the Edit menu's copy key stays unbound, so the focused
        // field still receives it.
        QVERIFY(!sequences.contains("Ctrl+C"));
    }
};

QTEST_MAIN(TestMainMenu)
#include "tst_main_menu.moc"
