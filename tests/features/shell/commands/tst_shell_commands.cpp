// The shell's command table: every id against the states that change what it does, the side pages that may
// refuse to close, the sidebar's width rule, and commands that arrive once the shell has gone.
#include "features/shell/commands/shell_command_dispatcher.h"
#include "features/shell/commands/shell_command_source.h"
#include "features/shell/commands/shell_shortcuts.h"
#include "recording_status_metatype.h"

#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTest>

#include <memory>

using namespace corvella;

namespace {

// The shell as the dispatcher sees it, writing down every action as one word.
class FakeShell : public ShellCommandTarget
{
public:
    // These defaults describe an idle shell on the first tab with no side page, in a window wide
    // enough for the sidebar to fold.
    RecordingStatus status = RecordingStatus::idle;
    int branch = 0;
    bool notesTodo = false;
    bool pageOpen = false;
    // A side page with unsaved work refuses to close.
    bool sidePageRefuses = false;
    double width = 1200;
    // Actions in the order they were carried out. The plain state queries add nothing, so reading
    // the shell never shows up in a comparison.
    QStringList calls;

    RecordingStatus recordingStatus() const override { return status; }
    void recordTap() override { calls << QStringLiteral("recordTap"); }
    void finishRecording() override { calls << QStringLiteral("finish"); }
    int currentBranch() const override { return branch; }
    bool notesShowTodo() const override { return notesTodo; }
    bool sidePageOpen() const override { return pageOpen; }
    void addTodo() override { calls << QStringLiteral("addTodo"); }
    void showQuickNote() override { calls << QStringLiteral("quickNote"); }
    void push(const QString &location) override { calls << QStringLiteral("push ") + location; }
    void showPalette() override { calls << QStringLiteral("palette"); }
    // The attempt is written down before the refusal, so a test can tell a shell that was asked
    // and refused from one that was never asked. A refusal leaves the page open.
    bool closeSidePages() override
    {
        calls << QStringLiteral("closeSidePages");
        if (sidePageRefuses)
            return false;
        pageOpen = false;
        return true;
    }
    void back() override { calls << QStringLiteral("back"); }
    void switchTab(int index) override { calls << QStringLiteral("tab %1").arg(index); }
    void requestNotesView(bool todo) override { calls << (todo ? QStringLiteral("view todo") : QStringLiteral("view notes")); }
    double windowWidth() const override { return width; }
    void toggleSidebar() override { calls << QStringLiteral("toggleSidebar"); }
    void showAllNotesMap() override { calls << QStringLiteral("allNotesMap"); }
    // Keeps the id as received, so a row can check that it was passed on with its map. prefix.
    void sendMapCommand(const QString &id) override { calls << QStringLiteral("map ") + id; }
    void quit() override { calls << QStringLiteral("quit"); }
};

} // namespace

// Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
// row, so the names must stay in step.
class TestShellCommands : public QObject
{
    Q_OBJECT

private slots:
    void dispatch_data();
    void dispatch();
    void commandsAfterTheShellHasGoneReachNothing();
    void everyShortcutSendsAnIdTheDispatcherKnows();
    void mapShortcutsOnlyWhileAMapIsOpen();
    void menuTitlesFollowTheRecordingAndTheSidebar_data();
    void menuTitlesFollowTheRecordingAndTheSidebar();
};

// Values in a row must follow the column order and match the column types exactly, which is why
// the width is written 1200.0 and not 1200. Plain string literals are stored as QString.
void TestShellCommands::dispatch_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<RecordingStatus>("status");
    QTest::addColumn<int>("branch");
    QTest::addColumn<bool>("notesTodo");
    QTest::addColumn<bool>("sidePageOpen");
    QTest::addColumn<bool>("sidePageRefuses");
    QTest::addColumn<double>("width");
    QTest::addColumn<QStringList>("expected");

    using S = RecordingStatus;
    const QStringList none;
    // The return type is spelled out because a deduced one would drop the reference and try to
    // copy the row, which cannot be copied.
    auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };

    // Record starts while idle and finishes in every other status.
    row("record idle") << "record" << S::idle << 0 << false << false << false << 1200.0 << QStringList{"recordTap"};
    row("record recording") << "record" << S::recording << 0 << false << false << false << 1200.0 << QStringList{"finish"};
    row("record paused") << "record" << S::paused << 0 << false << false << false << 1200.0 << QStringList{"finish"};
    row("record stopping") << "record" << S::stopping << 0 << false << false << false << 1200.0 << QStringList{"finish"};
    // The side page is open and would refuse, yet closeSidePages is absent from the result:
    // recording does not ask.
    row("record leaves side pages open") << "record" << S::idle << 0 << false << true << true << 1200.0 << QStringList{"recordTap"};

    // Quick note adds a to-do only on the Notes tab showing the to-do list with no side page over it.
    row("quickNote on to-do list") << "quickNote" << S::idle << 1 << true << false << false << 1200.0 << QStringList{"addTodo"};
    row("quickNote on notes list") << "quickNote" << S::idle << 1 << false << false << false << 1200.0 << QStringList{"quickNote"};
    // Differs from the first quick note row only in the open side page, which is enough to turn
    // the to-do into a quick note.
    row("quickNote to-do list under side page") << "quickNote" << S::idle << 1 << true << true << false << 1200.0 << QStringList{"quickNote"};
    // The to-do flag stays set on other tabs, so it counts only together with branch 1; this row
    // and the next hold it true on branches 0 and 2.
    row("quickNote on home") << "quickNote" << S::idle << 0 << true << false << false << 1200.0 << QStringList{"quickNote"};
    row("quickNote on ask ai") << "quickNote" << S::idle << 2 << true << false << false << 1200.0 << QStringList{"quickNote"};

    // Commands that never close side pages.
    row("search") << "search" << S::idle << 0 << false << true << true << 1200.0 << QStringList{"push /search"};
    row("palette") << "palette" << S::idle << 0 << false << true << true << 1200.0 << QStringList{"palette"};
    row("back") << "back" << S::idle << 0 << false << true << true << 1200.0 << QStringList{"back"};

    // Commands that close the side pages first.
    row("translate") << "translate" << S::idle << 0 << false << true << false << 1200.0 << QStringList{"closeSidePages", "push /translate"};
    // A refusal ends the command: the attempt is recorded and no push follows, so unsaved work is
    // not covered by a new page.
    row("translate refused") << "translate" << S::idle << 0 << false << true << true << 1200.0 << QStringList{"closeSidePages"};
    // No side page is open here, and the dispatcher still asks; the shell decides whether there is
    // anything to close.
    row("settings") << "settings" << S::idle << 0 << false << false << false << 1200.0 << QStringList{"closeSidePages", "push /settings"};
    row("settings refused") << "settings" << S::idle << 0 << false << true << true << 1200.0 << QStringList{"closeSidePages"};
    row("dictationSettings") << "dictationSettings" << S::idle << 0 << false << false << false << 1200.0 << QStringList{"closeSidePages", "push /settings/mac-dictation"};
    row("dictationSettings refused") << "dictationSettings" << S::idle << 0 << false << true << true << 1200.0 << QStringList{"closeSidePages"};
    // Starts on branch 2, so that going to tab 0 is a real change.
    row("home") << "home" << S::idle << 2 << false << true << false << 1200.0 << QStringList{"closeSidePages", "tab 0"};
    row("home refused") << "home" << S::idle << 2 << false << true << true << 1200.0 << QStringList{"closeSidePages"};
    // The view is requested before the tab is switched, and both come after the side pages have
    // closed. The comparison fails if the order changes.
    row("notes") << "notes" << S::idle << 0 << false << false << false << 1200.0 << QStringList{"closeSidePages", "view notes", "tab 1"};
    row("notes refused") << "notes" << S::idle << 0 << false << true << true << 1200.0 << QStringList{"closeSidePages"};
    row("todo") << "todo" << S::idle << 0 << false << false << false << 1200.0 << QStringList{"closeSidePages", "view todo", "tab 1"};
    row("todo refused") << "todo" << S::idle << 0 << false << true << true << 1200.0 << QStringList{"closeSidePages"};
    row("askAi") << "askAi" << S::idle << 0 << false << false << false << 1200.0 << QStringList{"closeSidePages", "tab 2"};
    row("askAi refused") << "askAi" << S::idle << 0 << false << true << true << 1200.0 << QStringList{"closeSidePages"};

    // The sidebar folds only where the full sidebar can show.
    row("toggleSidebar at 904") << "toggleSidebar" << S::idle << 0 << false << false << false << 904.0 << none;
    row("toggleSidebar at 905") << "toggleSidebar" << S::idle << 0 << false << false << false << 905.0 << QStringList{"toggleSidebar"};

    // Maps: the map of all notes opens, every other map id goes to the open maps even when none is open.
    row("map.allNotes") << "map.allNotes" << S::idle << 0 << false << true << true << 1200.0 << QStringList{"allNotesMap"};
    row("map.zoomIn") << "map.zoomIn" << S::idle << 0 << false << true << true << 1200.0 << QStringList{"map map.zoomIn"};
    row("map.fold") << "map.fold" << S::idle << 0 << false << false << false << 1200.0 << QStringList{"map map.fold"};
    // The dispatcher goes by the prefix and does not check the rest, so an id it has never heard
    // of is still handed to the maps.
    row("map. unknown rest") << "map.whatever" << S::idle << 0 << false << false << false << 1200.0 << QStringList{"map map.whatever"};
    row("map while recording") << "map.fit" << S::recording << 0 << false << false << false << 1200.0 << QStringList{"map map.fit"};

    // Quitting asks nothing first and leaves the side pages to the window's own close.
    row("quit") << "quit" << S::idle << 0 << false << true << true << 1200.0 << QStringList{"quit"};
    row("quit while recording") << "quit" << S::recording << 1 << false << false << false << 1200.0 << QStringList{"quit"};

    // Anything else is ignored.
    row("unknown id") << "openTheDoor" << S::idle << 0 << false << false << false << 1200.0 << none;
    row("empty id") << "" << S::idle << 0 << false << false << false << 1200.0 << none;
    // Ids are matched with their case, so Record is not record.
    row("case differs") << "Record" << S::idle << 0 << false << false << false << 1200.0 << none;
    // The dot is part of the prefix; map alone is an unknown id.
    row("map without dot") << "map" << S::idle << 0 << false << false << false << 1200.0 << none;
}

// Runs one id against one shell state. All state is set before run(), since the dispatcher reads
// it from the shell while deciding.
void TestShellCommands::dispatch()
{
    QFETCH(QString, id);
    QFETCH(RecordingStatus, status);
    QFETCH(int, branch);
    QFETCH(bool, notesTodo);
    QFETCH(bool, sidePageOpen);
    QFETCH(bool, sidePageRefuses);
    QFETCH(double, width);
    QFETCH(QStringList, expected);

    FakeShell shell;
    shell.status = status;
    shell.branch = branch;
    shell.notesTodo = notesTodo;
    shell.pageOpen = sidePageOpen;
    shell.sidePageRefuses = sidePageRefuses;
    shell.width = width;
    // Holds on to the shell for its queries and actions, so the shell is declared first and
    // outlives it.
    ShellCommandDispatcher dispatcher(shell);

    dispatcher.run(id);

    // Comparing the whole list catches an extra or misplaced action as well as a missing one.
    QCOMPARE(shell.calls, expected);
}

void TestShellCommands::commandsAfterTheShellHasGoneReachNothing()
{
    // GIVEN the host's menu channel joined to a shell's dispatcher
    FakeShell shell;
    ShellCommandSource source;
    // Created on the heap, so the test can end its life while the source and the fake shell live
    // on.
    auto *dispatcher = new ShellCommandDispatcher(shell);
    // Naming the dispatcher as receiver ties the connection to its life: Qt drops the connection
    // when the dispatcher is destroyed, so a later signal cannot call into a deleted object.
    QObject::connect(&source, &ShellCommandSource::menu, dispatcher, &ShellCommandDispatcher::run);
    // Shows that the connection works first; otherwise the empty list at the end would prove
    // nothing. The call arrives directly, with no event loop running.
    source.send(QStringLiteral("home"));
    QCOMPARE(shell.calls, (QStringList{"closeSidePages", "tab 0"}));

    // WHEN the shell goes and the host sends more
    shell.calls.clear();
    delete dispatcher;
    source.send(QStringLiteral("record"));
    source.send(QStringLiteral("home"));

    // THEN nothing is carried out
    QVERIFY(shell.calls.isEmpty());
}

// Guards the link between two separate tables: a command id misspelt in the shortcuts would be
// ignored by the dispatcher without any message.
void TestShellCommands::everyShortcutSendsAnIdTheDispatcherKnows()
{
    QSet<QString> sequences;
    for (const ShellShortcut &shortcut : shellShortcuts()) {
        // Two shortcuts on one key sequence would compete for it, so a repeat fails and names the
        // sequence.
        QVERIFY2(!sequences.contains(shortcut.sequence), qPrintable(shortcut.sequence + QStringLiteral(" is used twice")));
        sequences.insert(shortcut.sequence);

        // A new shell for every shortcut, so one command's calls cannot stand in for the next
        // one's. Its default width matters too: in a narrow window toggleSidebar would record
        // nothing and look unknown.
        FakeShell shell;
        ShellCommandDispatcher dispatcher(shell);
        dispatcher.run(shortcut.command);
        QVERIFY2(!shell.calls.isEmpty(), qPrintable(shortcut.command + QStringLiteral(" does nothing")));
        QVERIFY(!shortcut.titleEnglish.isEmpty());
        QVERIFY(!shortcut.titleBurmese.isEmpty());
    }
}

// Compares three lists: no map open, a map open, and a map open that cannot fold.
void TestShellCommands::mapShortcutsOnlyWhileAMapIsOpen()
{
    QStringList closed;
    for (const ShellShortcut &shortcut : activeShellShortcuts(false))
        closed << shortcut.command;
    QStringList open;
    for (const ShellShortcut &shortcut : activeShellShortcuts(true))
        open << shortcut.command;
    // A map that does not fold (the constellation) has every map command but folding.
    QStringList unfolding;
    for (const ShellShortcut &shortcut : activeShellShortcuts(true, false))
        unfolding << shortcut.command;
    // One entry fewer, together with the missing map.fold, means that folding is the only thing
    // lost.
    QCOMPARE(unfolding.size(), open.size() - 1);
    QVERIFY(!unfolding.contains(QStringLiteral("map.fold")));
    QVERIFY(unfolding.contains(QStringLiteral("map.zoomIn")));

    // The map of all notes opens a map, so it is there without one; the map's own commands are not.
    QVERIFY(closed.contains(QStringLiteral("map.allNotes")));
    // Each id is checked both ways, since a shortcut missing from both lists would otherwise pass
    // as hidden.
    for (const char *id : {"map.zoomIn", "map.zoomOut", "map.fit", "map.actual", "map.find", "map.fold", "map.controls"}) {
        QVERIFY2(!closed.contains(QString::fromLatin1(id)), id);
        QVERIFY2(open.contains(QString::fromLatin1(id)), id);
    }
    // These work on the shell itself and must be there with no map open.
    for (const char *id : {"settings", "palette", "record", "quickNote", "toggleSidebar", "back", "home", "notes", "todo", "askAi", "quit"})
        QVERIFY2(closed.contains(QString::fromLatin1(id)), id);
}

void TestShellCommands::menuTitlesFollowTheRecordingAndTheSidebar_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("recording");
    QTest::addColumn<bool>("collapsed");
    QTest::addColumn<QString>("title");

    QTest::newRow("record idle") << "record" << false << false << "Record";
    QTest::newRow("record while recording") << "record" << true << false << "Stop";
    QTest::newRow("sidebar shown") << "toggleSidebar" << false << false << "Hide Sidebar";
    QTest::newRow("sidebar folded") << "toggleSidebar" << false << true << "Show Sidebar";
    // Both flags are set, so a title that wrongly followed either one would show.
    QTest::newRow("others keep their title") << "quickNote" << true << true << "Quick Note";
}

// Looks the command up in the full table, not the active one, so no map state is involved. The
// first entry with the id decides the result.
void TestShellCommands::menuTitlesFollowTheRecordingAndTheSidebar()
{
    QFETCH(QString, command);
    QFETCH(bool, recording);
    QFETCH(bool, collapsed);
    QFETCH(QString, title);

    for (const ShellShortcut &shortcut : shellShortcuts()) {
        if (shortcut.command == command) {
            QCOMPARE(shortcut.title(recording, collapsed), title);
            return;
        }
    }
    // Reached only when no entry has the id. Without it, a renamed command would let the row pass
    // with nothing compared.
    QFAIL("no such command");
}

QTEST_GUILESS_MAIN(TestShellCommands)
#include "tst_shell_commands.moc"
