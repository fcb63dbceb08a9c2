// The shell's state: the recorder keys, the record button's one-at-a-time flow, start and expand requests,
// back while the recorder is expanded, tab switching with its screen views, the network coming back, the
// app language changing and the app's lifecycle.
#include "features/shell/screen/shell_screen_state.h"
#include "features/shell/screen/shell_seams.h"
#include "coro/next_emission.h"
#include "keychain/in_memory_keychain_store.h"
#include "recording_status_metatype.h"

#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <QCoroTask>

#include <functional>

using namespace corvella;

// QTest columns and QFETCH carry their values in a QVariant, so a type used in
// networkTransitions_data needs a metatype. The macro specialises a Qt template and has to stand
// at global scope with the full name, which is why it comes before the unnamed namespace.
Q_DECLARE_METATYPE(corvella::NetworkStatus)

namespace {

// A recorder panel with the operations the shell reaches; each call is written down.
class FakePanel : public QObject
{
    Q_OBJECT
public:
    // The panel borrows the list. Tests pass the World's own calls, so panel calls and service
    // calls end up in one ordered record, and the World has to be declared before the panel to
    // outlive it. The second argument is the answer collapseForBack will give.
    explicit FakePanel(QStringList *calls, bool collapses = true)
        : m_calls(calls)
        , m_collapses(collapses)
    {
    }
    // Q_INVOKABLE puts the method in the meta-object, so it can be called by name on a plain
    // QObject. The fake writes the call down and does not tell the shell that it is now collapsed,
    // which is why the flag is still true after an expanded togglePanel.
    Q_INVOKABLE void minimise() { *m_calls << QStringLiteral("panel.minimise"); }
    // True means the panel deals with back by itself and the shell leaves its expanded flag alone;
    // false means the shell has to collapse on its own. The "panel collapses" and "panel declines"
    // rows of the back test show both.
    Q_INVOKABLE bool collapseForBack()
    {
        *m_calls << QStringLiteral("panel.collapseForBack");
        return m_collapses;
    }
    // Leaves the shell's flag unchanged too, so "collapsed asks the panel" still expects a
    // collapsed shell afterwards.
    Q_INVOKABLE void openFromLiveButton() { *m_calls << QStringLiteral("panel.openFromLiveButton"); }
    Q_INVOKABLE void enterImportMode() { *m_calls << QStringLiteral("panel.enterImportMode"); }

private:
    QStringList *m_calls;
    bool m_collapses;
};

// Holds a record flow until the test lets it go.
class Gate : public QObject
{
    Q_OBJECT
public:
    // The record flow's result, read after the gate has opened. A test sets it before it emits
    // opened; false stands for a flow that ended without a recording.
    bool started = true;
signals:
    // Emitted by the tests to let a flow waiting in World::startRecordingFlow run on to its
    // result.
    void opened();
};

// The areas not built yet, each answer and call given by the test.
class FakeAreas : public ShellNeighbours
{
public:
    // An empty std::function throws when called, so each of these callbacks has to be set before
    // the shell uses the areas. The World constructor fills all twelve; a new one added here needs
    // its line there.
    std::function<void(const QString &)> resync;
    std::function<void()> pushInit;
    std::function<bool()> loaded;
    std::function<bool()> profileFailed;
    std::function<void()> profileRefresh;
    std::function<void()> profileReload;
    std::function<bool()> tasksFailed;
    std::function<void()> tasksRefresh;
    std::function<void()> tasksReload;
    std::function<bool()> importing;
    std::function<void()> importAttach;
    std::function<void()> importPoll;

    void resyncReminders(const QString &languageCode) override { resync(languageCode); }
    void initPush() override { pushInit(); }
    bool profileLoaded() const override { return loaded(); }
    bool profileInError() const override { return profileFailed(); }
    void refreshProfile() override { profileRefresh(); }
    void reloadProfile() override { profileReload(); }
    bool tasksInError() const override { return tasksFailed(); }
    void refreshTasks() override { tasksRefresh(); }
    void reloadTasks() override { tasksReload(); }
    bool importBusy() const override { return importing(); }
    void attachOrphanImport() override { importAttach(); }
    void pollImport() override { importPoll(); }
    // Fixed answers from here on: no map open, no update waiting and no version text, since these
    // tests do not vary them.
    void showAllNotesMap() override {}
    void sendMapCommand(const QString &) override {}
    bool mapOpen() const override { return false; }
    bool mapFold() const override { return true; }
    bool updateWaiting() const override { return false; }
    QString latestVersion() const override { return {}; }
};

// The shell's surroundings, writing down every call as one line.
class World : public ShellServices
{
public:
    // The defaults describe a quiet shell: nothing recording, no sheet, the tab at its root and
    // the profile loaded. A test changes just what its case is about. The overrides read the
    // fields when asked, so a change made after the shell state was built still counts.
    RecordingStatus status = RecordingStatus::idle;
    bool transcribing = false;
    bool importing = false;
    int sheets = 0;
    int branch = 0;
    bool onTop = true;
    bool atRoot = true;
    bool notesInError = false;
    bool foldersInError = false;
    bool tasksInError = false;
    bool profileLoaded = true;
    bool profileInError = false;
    bool importTrigger = false;
    bool whatsNewRequest = false;
    int whatsNewShown = 0;
    std::optional<ShellSharedDocument> sharedDocument;
    // Empty by default, so a shell built on a bare World gets no first-run chain. withPrompts
    // fills it.
    std::optional<NudgeChainServices> chain;
    Gate gate;
    // Counted apart from calls: starting a flow leaves no line there, so a test of the record
    // button reads this number.
    int flowsStarted = 0;
    // Tests compare this whole list, so an extra call or a changed order fails them as much as a
    // missing one does.
    QStringList calls;
    FakeAreas areas;

    World()
    {
        // Makes a callback that writes down a fixed text. The inner lambda copies the text,
        // because the reference it came in by is gone long before the shell calls back. The
        // callbacks also hold this, so they are valid only while this World exists.
        auto note = [this](const QString &what) { return [this, what] { calls << what; }; };
        // The code is appended as it comes. An empty one leaves "reminders " with its trailing
        // space, which startAndFirstFrame expects for a start without a chosen language.
        areas.resync = [this](const QString &language) { calls << QStringLiteral("reminders ") + language; };
        areas.pushInit = note(QStringLiteral("push.init"));
        // Answers look the field up at each call instead of copying it now, so that tests can set
        // profileLoaded and the error flags after construction.
        areas.loaded = [this] { return profileLoaded; };
        areas.profileFailed = [this] { return profileInError; };
        areas.profileRefresh = note(QStringLiteral("profile.refresh"));
        areas.profileReload = note(QStringLiteral("profile.reload"));
        areas.tasksFailed = [this] { return tasksInError; };
        areas.tasksRefresh = note(QStringLiteral("tasks.refresh"));
        areas.tasksReload = note(QStringLiteral("tasks.reload"));
        areas.importing = [this] { return importing; };
        areas.importAttach = note(QStringLiteral("import.attach"));
        areas.importPoll = note(QStringLiteral("import.poll"));
    }

    RecordingStatus recordingStatus() const override { return status; }
    bool transcriptionBusy() const override { return transcribing; }
    int sheetCount() const override { return sheets; }
    int currentBranch() const override { return branch; }
    bool shellOnTop() const override { return onTop; }
    bool branchAtRoot() const override { return atRoot; }
    // Writes the switch down without changing branch, so currentBranch still gives the test's
    // value afterwards.
    void goBranch(int index) override { calls << QStringLiteral("goBranch %1").arg(index); }
    void go(const QString &location) override { calls << QStringLiteral("go ") + location; }
    // Flattens the extra into the line. An extra that holds path "/docs/a.pdf" and name "a.pdf"
    // gives "push /import/document /docs/a.pdf a.pdf". A missing key becomes an empty text and the
    // separating spaces stay.
    void push(const QString &location, const QVariant &extra) override
    {
        const QVariantMap map = extra.toMap();
        calls << QStringLiteral("push %1 %2 %3").arg(location, map.value(QStringLiteral("path")).toString(),
                                                    map.value(QStringLiteral("name")).toString());
    }
    void maybePop() override { calls << QStringLiteral("maybePop"); }
    void logScreenView(const QString &screen) override { calls << QStringLiteral("screenView ") + screen; }
    void pauseRecording() override { calls << QStringLiteral("pause"); }
    void resumeRecording() override { calls << QStringLiteral("resume"); }
    // A QCoro task runs at once up to its first real suspension, so the count has already gone up
    // when recordTap returns. The flow then waits for the gate, and started is read only after
    // that, which lets a test hold the shell in its busy phase for as long as it needs.
    QCoro::Task<bool> startRecordingFlow() override
    {
        ++flowsStarted;
        auto opened = nextEmission(&gate, &Gate::opened);
        co_await opened;
        co_return gate.started;
    }
    void setAppInBackground(bool away) override { calls << (away ? QStringLiteral("background") : QStringLiteral("foreground")); }
    void recoverOrphanChunkSession() override { calls << QStringLiteral("chunks.recover"); }
    void trackSession() override { calls << QStringLiteral("heartbeat"); }
    void pingDevice() override { calls << QStringLiteral("device.ping"); }
    void refreshConfigIfStale() override { calls << QStringLiteral("config.ifStale"); }
    void refreshConfig() override { calls << QStringLiteral("config.refresh"); }
    void drainOutbox() override { calls << QStringLiteral("outbox.drain"); }
    // Hands the document out and clears it in one step, so a second take finds nothing.
    // sharedDocumentOpensItsImportPageOnce rests on this.
    std::optional<ShellSharedDocument> takeSharedDocument() override { return std::exchange(sharedDocument, std::nullopt); }
    // Taking the trigger resets it. A test that wants another request has to set it again, and a
    // trigger still true shows that the shell never took it.
    bool takeImportTrigger() override { return std::exchange(importTrigger, false); }
    // Two lists are told apart here; a value other than notes is answered with the folders flag.
    // listName below splits them the same way, so a new list would need a case in both.
    bool listInError(ShellList list) const override { return list == ShellList::notes ? notesInError : foldersInError; }
    void refreshList(ShellList list) override { calls << listName(list) + QStringLiteral(".refresh"); }
    void reloadList(ShellList list) override { calls << listName(list) + QStringLiteral(".reload"); }
    std::optional<NudgeChainServices> nudges() override { return chain; }
    // Cleared by the taking, not by the showing. While the shell cannot show the news it must not
    // call this, or the request would be lost; whatsNewWaitsForAFreeMoment checks the flag for
    // that reason.
    bool takeWhatsNewRequest() override { return std::exchange(whatsNewRequest, false); }
    void showWhatsNew() override { ++whatsNewShown; }
    // The method is const but the interface wants a pointer that can be changed. The cast is valid
    // because the tests' World objects are not const themselves.
    ShellNeighbours *neighbours() const override { return const_cast<FakeAreas *>(&areas); }

private:
    static QString listName(ShellList list) { return list == ShellList::notes ? QStringLiteral("notes") : QStringLiteral("folders"); }
};

// Lets the event loop run the queued resumptions of the record flow.
void settle()
{
    // Several passes, since a resumed coroutine may queue further work. The number is fixed, so
    // this also suits tests which prove that nothing happens, where a QTRY_ wait has no condition
    // to wait for.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace

// Each test builds its own World first and the shell state on top of it, so the services outlive
// the state and no case sees another's calls. The test then drives the state through its public
// methods and compares the written calls, the counters and the flags. A slot ending in _data
// supplies the rows for the slot of the same name.
class TestShellScreenState : public QObject
{
    Q_OBJECT

private slots:
    void recorderKeys_data();
    void recorderKeys();
    void escapeIsHandledWithoutAPanel();
    void recordTapRunsOneFlowAtATime_data();
    void recordTapRunsOneFlowAtATime();
    void startRequestWhileBusyIsDroppedNotReplayed_data();
    void startRequestWhileBusyIsDroppedNotReplayed();
    void expandRequestExpands();
    void backWhileExpandedCollapsesAndKeepsTheRoute_data();
    void backWhileExpandedCollapsesAndKeepsTheRoute();
    void togglePanel_data();
    void togglePanel();
    void panelHeightIsKeptOnlyWhileCollapsed();
    void switchTab_data();
    void switchTab();
    void networkTransitions_data();
    void networkTransitions();
    void remindersFollowOnlyANewLanguage();
    void lifecycle_data();
    void lifecycle();
    void startAndFirstFrame();
    void importTriggerOpensTheImportCard();
    void sharedDocumentOpensItsImportPageOnce();
    void canInterrupt_data();
    void canInterrupt();
    void firstFrameAsksTheFirstRunQuestions_data();
    void firstFrameAsksTheFirstRunQuestions();
    void resumeTriesThePushNudge();
    void updateSheetKeepsThePromptsAway();
    void whatsNewWaitsForAFreeMoment_data();
    void whatsNewWaitsForAFreeMoment();
};

namespace {

// Steps of other areas that are written down and never due, and a push nudge that never is.
class AskedSteps final : public NudgeChainSteps
{
public:
    // Keeps a reference, not a copy, so that the test can read the steps through Prompts::asked
    // while the chain owns this object.
    explicit AskedSteps(QStringList &asked)
        : m_asked(asked)
    {
    }
    // Returns without waiting, so no test depends on a profile arriving or on a time limit.
    QCoro::Task<void> waitForProfile(int) override { co_return; }
    // Writes down the step's number and answers that nothing was shown. The chain then goes on to
    // the next step, which is how one idle run comes to ask 0, 1, 2 and 3.
    QCoro::Task<bool> showStep(NudgeStep step, std::function<bool()>) override
    {
        m_asked << QString::number(int(step));
        co_return false;
    }
    QCoro::Task<bool> shouldNudgePush() override { co_return false; }
    QCoro::Task<void> markPushNudged() override { co_return; }

private:
    QStringList &m_asked;
};

// The first-run chain's surroundings for the shell: every step asked is written down, none is due.
struct Prompts
{
    // The services below point into this struct, so a Prompts has to be declared before the
    // ShellScreenState that uses it and must not be moved while that lives.
    InMemoryKeychainStore keychain;
    FirstRunNeighbours areas;
    QStringList asked;
    int pushRefreshes = 0;

    Prompts()
    {
        // Stored in the constructor, so the flag is already there when services() hands the
        // keychain out. The expected steps in the tests below hold for a chain that finds it set.
        keychain.setItem(QString::fromLatin1(kShellFirstLaunchQuietDoneKey), QStringLiteral("true"));
        // A coroutine lambda's captures live in the lambda object and not in the coroutine frame.
        // Here the lambda is kept in areas, a member of the same struct, and it ends without
        // suspending, so this stays valid throughout.
        areas.refreshPushPermission = [this]() -> QCoro::Task<void> {
            ++pushRefreshes;
            co_return;
        };
    }

    NudgeChainServices services()
    {
        // The keychain and the areas are passed as borrowed pointers; only the steps object is
        // shared, and that one refers back to asked.
        NudgeChainServices s;
        s.keychain = &keychain;
        s.steps = std::make_shared<AskedSteps>(asked);
        s.neighbours = &areas;
        return s;
    }
};

// The shell's services with the first-run chain's.
ShellServices *withPrompts(World &world, Prompts &prompts)
{
    // Called inside the ShellScreenState constructor's argument, so the chain is in place before
    // that constructor runs.
    world.chain = prompts.services();
    return &world;
}

} // namespace

void TestShellScreenState::firstFrameAsksTheFirstRunQuestions_data()
{
    QTest::addColumn<RecordingStatus>("status");
    QTest::addColumn<QStringList>("expectAsked");

    // language, survey, desktop set-up, retention
    QTest::newRow("idle") << RecordingStatus::idle << QStringList{"0", "1", "2", "3"};
    // The chain counts as started but defers, so no step has been asked by the time the test
    // looks.
    QTest::newRow("recording: the chain waits") << RecordingStatus::recording << QStringList{};
}

void TestShellScreenState::firstFrameAsksTheFirstRunQuestions()
{
    QFETCH(RecordingStatus, status);
    QFETCH(QStringList, expectAsked);

    World world;
    world.status = status;
    Prompts prompts;
    ShellScreenState state(withPrompts(world, prompts));

    // The chain is made of coroutines, so its steps are counted only after settle has let the
    // queued work run.
    state.afterFirstFrame();
    settle();

    QCOMPARE(prompts.asked, expectAsked);
    QVERIFY(state.nudgeChain()->chainStarted());
    // An empty expectation stands for the row that waits: deferring has to be true there and false
    // for the idle row, which asked its four steps.
    QCOMPARE(state.nudgeChain()->deferring(), expectAsked.isEmpty());
}

void TestShellScreenState::resumeTriesThePushNudge()
{
    World world;
    Prompts prompts;
    ShellScreenState state(withPrompts(world, prompts));
    state.afterFirstFrame();
    settle();
    // The chain may refresh the push permission itself, so the test remembers the count here and
    // looks at the difference.
    const int afterChain = prompts.pushRefreshes;

    // The shell has to leave the resumed state first: a resumed without a change before it counts
    // for nothing, as the "resumed twice counts once" row of lifecycle shows.
    state.lifecycleChanged(AppLifecycleState::inactive);
    state.lifecycleChanged(AppLifecycleState::resumed);
    settle();

    QCOMPARE(prompts.pushRefreshes, afterChain + 1);
}

void TestShellScreenState::updateSheetKeepsThePromptsAway()
{
    World world;
    Prompts prompts;
    ShellScreenState state(withPrompts(world, prompts));

    // The sheet count is read at each question, so the same state object answers no with one sheet
    // open and yes once it is closed.
    world.sheets = 1;
    QVERIFY(!state.canShowUpdateDialog());
    world.sheets = 0;
    QVERIFY(state.canShowUpdateDialog());

    // Has to come before the first frame, where the chain starts. The World is idle otherwise, and
    // without this call the chain would ask its four steps as in the idle row above.
    state.updatePromptShown();
    state.afterFirstFrame();
    settle();

    QVERIFY(prompts.asked.isEmpty());
}

void TestShellScreenState::whatsNewWaitsForAFreeMoment_data()
{
    QTest::addColumn<RecordingStatus>("status");
    QTest::addColumn<int>("expectShown");

    QTest::newRow("idle on a tab root") << RecordingStatus::idle << 1;
    QTest::newRow("recording") << RecordingStatus::recording << 0;
}

void TestShellScreenState::whatsNewWaitsForAFreeMoment()
{
    QFETCH(RecordingStatus, status);
    QFETCH(int, expectShown);

    World world;
    world.status = status;
    // The flag is set before the shell is told, because whatsNewRequested carries no value and the
    // request itself is taken from the services.
    world.whatsNewRequest = true;
    ShellScreenState state(&world);

    state.whatsNewRequested();

    QCOMPARE(world.whatsNewShown, expectShown);
    // A request that could not be answered yet stays set for later.
    QCOMPARE(world.whatsNewRequest, expectShown == 0);
}

void TestShellScreenState::recorderKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<double>("width");
    QTest::addColumn<bool>("expanded");
    QTest::addColumn<bool>("typing");
    QTest::addColumn<RecordingStatus>("status");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<QStringList>("expected");

    using S = RecordingStatus;
    // Copied into an int because a QTest row checks the type of each value against its column, and
    // a Qt::Key would not match. The widths are written as 800.0 for the same reason: a plain 800
    // is no double.
    const int space = Qt::Key_Space;
    const int escape = Qt::Key_Escape;
    QTest::newRow("space pauses") << space << 800.0 << true << false << S::recording << true << QStringList{"pause"};
    QTest::newRow("space resumes") << space << 800.0 << true << false << S::paused << true << QStringList{"resume"};
    QTest::newRow("space idle passes on") << space << 800.0 << true << false << S::idle << false << QStringList{};
    QTest::newRow("space stopping passes on") << space << 800.0 << true << false << S::stopping << false << QStringList{};
    // The limit is 600 and belongs to the wide side: at 599 the key passes on, at 600 it pauses.
    QTest::newRow("space at 599 passes on") << space << 599.0 << true << false << S::recording << false << QStringList{};
    QTest::newRow("space at 600 pauses") << space << 600.0 << true << false << S::recording << true << QStringList{"pause"};
    QTest::newRow("space collapsed passes on") << space << 800.0 << false << false << S::recording << false << QStringList{};
    QTest::newRow("space typing passes on") << space << 800.0 << true << true << S::recording << false << QStringList{};
    QTest::newRow("escape minimises") << escape << 800.0 << true << false << S::recording << true << QStringList{"panel.minimise"};
    // Escape works whatever the recording does, unlike space, which needs a recording that runs or
    // is paused.
    QTest::newRow("escape idle minimises") << escape << 800.0 << true << false << S::idle << true << QStringList{"panel.minimise"};
    QTest::newRow("escape narrow passes on") << escape << 420.0 << true << false << S::recording << false << QStringList{};
    QTest::newRow("escape collapsed passes on") << escape << 800.0 << false << false << S::recording << false << QStringList{};
    QTest::newRow("escape typing passes on") << escape << 800.0 << true << true << S::paused << false << QStringList{};
    QTest::newRow("other key passes on") << int(Qt::Key_A) << 800.0 << true << false << S::recording << false << QStringList{};
    QTest::newRow("enter passes on") << int(Qt::Key_Return) << 800.0 << true << false << S::paused << false << QStringList{};
}

void TestShellScreenState::recorderKeys()
{
    QFETCH(int, key);
    QFETCH(double, width);
    QFETCH(bool, expanded);
    QFETCH(bool, typing);
    QFETCH(RecordingStatus, status);
    QFETCH(bool, handled);
    QFETCH(QStringList, expected);

    World world;
    world.status = status;
    ShellScreenState state(&world);
    FakePanel panel(&world.calls);
    state.setPanel(&panel);
    state.setWindowWidth(width);
    state.setExpanded(expanded);

    // Rows that pass the key on also expect an empty list, so an unhandled key must not have had
    // an effect on the way.
    QCOMPARE(state.recorderKey(key, typing), handled);
    QCOMPARE(world.calls, expected);
}

void TestShellScreenState::escapeIsHandledWithoutAPanel()
{
    World world;
    world.status = RecordingStatus::recording;
    ShellScreenState state(&world);
    state.setWindowWidth(1000);
    state.setExpanded(true);

    // The key counts as handled although no panel is set to minimise, so it does not travel on to
    // other handlers.
    QVERIFY(state.recorderKey(Qt::Key_Escape, false));
    // Key releases pass on.
    QVERIFY(!state.recorderKey(RecorderKey::escape, false, false));
    QVERIFY(world.calls.isEmpty());
}

void TestShellScreenState::recordTapRunsOneFlowAtATime_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<bool>("started");
    QTest::addColumn<bool>("expanded");

    // Again 600 is the limit: at 599 a started flow expands the recorder, at 600 it stays in the
    // dock. A flow that did not start leaves even a narrow window collapsed.
    QTest::newRow("narrow started expands") << 599.0 << true << true;
    QTest::newRow("wide started stays in the dock") << 600.0 << true << false;
    QTest::newRow("narrow not started stays") << 420.0 << false << false;
}

void TestShellScreenState::recordTapRunsOneFlowAtATime()
{
    QFETCH(double, width);
    QFETCH(bool, started);
    QFETCH(bool, expanded);

    // GIVEN a record flow held at its first await
    World world;
    world.gate.started = started;
    ShellScreenState state(&world);
    state.setWindowWidth(width);
    state.recordTap();
    QCOMPARE(world.flowsStarted, 1);
    QVERIFY(state.recordBusy());

    // WHEN the button, the command and a start request come again meanwhile
    state.recordTap();
    state.startRequested();
    settle();

    // THEN no second flow starts, and once the first ends the recorder opens only where the panel shows it
    QCOMPARE(world.flowsStarted, 1);
    // The waiting flow resumes through the event loop, hence the QTRY_ wait for the busy flag
    // rather than a direct check.
    emit world.gate.opened();
    QTRY_VERIFY(!state.recordBusy());
    QCOMPARE(state.expanded(), expanded);

    // The busy flag must have been released, whether or not the first flow started a recording, so
    // a new tap counts as the second flow.
    state.recordTap();
    QCOMPARE(world.flowsStarted, 2);
    // The second flow is let go as well, so that no coroutine is left suspended on the gate when
    // the World goes away.
    emit world.gate.opened();
    QTRY_VERIFY(!state.recordBusy());
}

void TestShellScreenState::startRequestWhileBusyIsDroppedNotReplayed_data()
{
    QTest::addColumn<RecordingStatus>("status");
    QTest::addColumn<bool>("transcribing");
    QTest::addColumn<bool>("importing");

    // One thing is under way in each row, so a source left out of busy() fails under its own name.
    QTest::newRow("recording") << RecordingStatus::recording << false << false;
    QTest::newRow("paused") << RecordingStatus::paused << false << false;
    QTest::newRow("stopping") << RecordingStatus::stopping << false << false;
    QTest::newRow("transcribing") << RecordingStatus::idle << true << false;
    QTest::newRow("import under way or showing its outcome") << RecordingStatus::idle << false << true;
}

void TestShellScreenState::startRequestWhileBusyIsDroppedNotReplayed()
{
    QFETCH(RecordingStatus, status);
    QFETCH(bool, transcribing);
    QFETCH(bool, importing);

    // GIVEN something under way
    World world;
    world.status = status;
    world.transcribing = transcribing;
    world.importing = importing;
    ShellScreenState state(&world);
    QVERIFY(state.busy());

    // WHEN a start request arrives, and then everything becomes idle
    state.startRequested();
    // The fields are changed behind the shell's back, so refreshBusy has to tell it to look again.
    // That is the moment at which a remembered request would be replayed.
    world.status = RecordingStatus::idle;
    world.transcribing = false;
    world.importing = false;
    state.refreshBusy();
    settle();

    // THEN nothing started, then or later
    QCOMPARE(world.flowsStarted, 0);

    // A request while idle starts.
    state.startRequested();
    QCOMPARE(world.flowsStarted, 1);
    emit world.gate.opened();
    QTRY_VERIFY(!state.recordBusy());
}

void TestShellScreenState::expandRequestExpands()
{
    World world;
    ShellScreenState state(&world);
    QSignalSpy changes(&state, &ShellScreenState::expandedChanged);
    state.expandRequested();
    QVERIFY(state.expanded());
    state.expandRequested();
    // The second request finds the recorder expanded already and must not signal again, so two
    // requests give one change.
    QCOMPARE(changes.count(), 1);
}

void TestShellScreenState::backWhileExpandedCollapsesAndKeepsTheRoute_data()
{
    QTest::addColumn<bool>("expanded");
    QTest::addColumn<bool>("shellOnTop");
    QTest::addColumn<int>("panel"); // 0 none, 1 collapses, 2 declines
    QTest::addColumn<bool>("expandedAfter");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("no panel") << true << true << 0 << false << QStringList{};
    // The flag stays true because the fake answers that it collapses but never writes the flag
    // back. A declining panel leaves the collapsing to the shell, so the next row ends with false.
    QTest::newRow("panel collapses") << true << true << 1 << true << QStringList{"panel.collapseForBack"};
    QTest::newRow("panel declines") << true << true << 2 << false << QStringList{"panel.collapseForBack"};
    QTest::newRow("collapsed pops") << false << true << 1 << false << QStringList{"maybePop"};
    // With a page above the shell, back belongs to that page: the panel is not asked and the
    // recorder stays expanded below it.
    QTest::newRow("page above the shell pops") << true << false << 1 << true << QStringList{"maybePop"};
}

void TestShellScreenState::backWhileExpandedCollapsesAndKeepsTheRoute()
{
    QFETCH(bool, expanded);
    QFETCH(bool, shellOnTop);
    QFETCH(int, panel);
    QFETCH(bool, expandedAfter);
    QFETCH(QStringList, expected);

    World world;
    world.onTop = shellOnTop;
    ShellScreenState state(&world);
    // A value of 1 makes a panel that collapses and 2 one that declines; for 0 the object exists
    // but is never handed to the shell.
    FakePanel fake(&world.calls, panel == 1);
    if (panel != 0)
        state.setPanel(&fake);
    state.setExpanded(expanded);

    state.back();

    // A panel that collapses itself for back keeps the flag until it writes it; the fake does not.
    QCOMPARE(state.expanded(), expandedAfter);
    QCOMPARE(world.calls, expected);
}

void TestShellScreenState::togglePanel_data()
{
    QTest::addColumn<bool>("expanded");
    QTest::addColumn<bool>("withPanel");
    QTest::addColumn<bool>("expandedAfter");
    QTest::addColumn<QStringList>("expected");

    // Without a panel the shell flips its own flag. With one it passes the wish on and waits for
    // the panel to change the flag, so both rows with a panel end as they began.
    QTest::newRow("collapsed no panel expands") << false << false << true << QStringList{};
    QTest::newRow("collapsed asks the panel") << false << true << false << QStringList{"panel.openFromLiveButton"};
    QTest::newRow("expanded minimises") << true << true << true << QStringList{"panel.minimise"};
    QTest::newRow("expanded no panel collapses") << true << false << false << QStringList{};
}

void TestShellScreenState::togglePanel()
{
    QFETCH(bool, expanded);
    QFETCH(bool, withPanel);
    QFETCH(bool, expandedAfter);
    QFETCH(QStringList, expected);

    World world;
    ShellScreenState state(&world);
    FakePanel panel(&world.calls);
    if (withPanel)
        state.setPanel(&panel);
    state.setExpanded(expanded);

    state.togglePanel();

    QCOMPARE(state.expanded(), expandedAfter);
    QCOMPARE(world.calls, expected);
}

void TestShellScreenState::panelHeightIsKeptOnlyWhileCollapsed()
{
    World world;
    ShellScreenState state(&world);
    state.reportPanelHeight(52);
    QCOMPARE(state.panelHeight(), 52.0);
    state.setExpanded(true);
    // The 480 of the open panel is ignored and 52 stays. Once collapsed again, reports count at
    // once and 60 replaces it.
    state.reportPanelHeight(480);
    QCOMPARE(state.panelHeight(), 52.0);
    state.setExpanded(false);
    state.reportPanelHeight(60);
    QCOMPARE(state.panelHeight(), 60.0);
}

void TestShellScreenState::switchTab_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QStringList>("expected");

    // The screen view is logged before the branch changes. Choosing the current tab logs none and
    // uses go with the tab's root path instead of goBranch.
    QTest::newRow("home to notes") << 0 << 1 << QStringList{"screenView /notes", "goBranch 1"};
    QTest::newRow("notes to ask ai") << 1 << 2 << QStringList{"screenView /chat", "goBranch 2"};
    QTest::newRow("ask ai to fourth") << 2 << 3 << QStringList{"screenView /community", "goBranch 3"};
    QTest::newRow("fourth to home") << 3 << 0 << QStringList{"screenView /", "goBranch 0"};
    QTest::newRow("current notes back to its root") << 1 << 1 << QStringList{"go /notes"};
    QTest::newRow("current home back to its root") << 0 << 0 << QStringList{"go /"};
}

void TestShellScreenState::switchTab()
{
    QFETCH(int, current);
    QFETCH(int, chosen);
    QFETCH(QStringList, expected);

    World world;
    world.branch = current;
    ShellScreenState state(&world);
    state.switchTab(chosen);
    QCOMPARE(world.calls, expected);
}

void TestShellScreenState::networkTransitions_data()
{
    QTest::addColumn<NetworkStatus>("from");
    QTest::addColumn<NetworkStatus>("to");
    QTest::addColumn<bool>("listsInError");
    QTest::addColumn<bool>("profileLoaded");
    QTest::addColumn<bool>("profileInError");
    QTest::addColumn<QStringList>("expected");

    using N = NetworkStatus;
    // The order is part of the expectation. A healthy profile is not refreshed when the network
    // comes back, and so it is missing here.
    const QStringList refreshAll{"notes.refresh", "folders.refresh", "tasks.refresh", "config.refresh"};
    QTest::newRow("offline to online refreshes")
        << N::offline << N::online << false << true << false << refreshAll;
    // A list in error is reloaded instead of refreshed; the configuration is refreshed either way.
    QTest::newRow("offline to online reloads lists in error")
        << N::offline << N::online << true << true << false
        << QStringList{"notes.reload", "folders.reload", "tasks.reload", "config.refresh"};
    // Leaving blocked counts as coming back just as leaving offline does. The profile's reload
    // falls between the tasks and the configuration.
    QTest::newRow("blocked to online reloads a profile in error")
        << N::blocked << N::online << false << false << true
        << QStringList{"notes.refresh", "folders.refresh", "tasks.refresh", "profile.reload", "config.refresh"};
    QTest::newRow("online to online does nothing") << N::online << N::online << true << true << true << QStringList{};
    QTest::newRow("online to offline does nothing") << N::online << N::offline << false << false << false << QStringList{};
    // Going to blocked matters only for a shell with no profile yet: it reloads the profile and
    // touches nothing else.
    QTest::newRow("blocked without a profile reloads it")
        << N::online << N::blocked << false << false << false << QStringList{"profile.reload"};
    QTest::newRow("blocked with a profile does nothing") << N::offline << N::blocked << false << true << false << QStringList{};
}

void TestShellScreenState::networkTransitions()
{
    QFETCH(NetworkStatus, from);
    QFETCH(NetworkStatus, to);
    QFETCH(bool, listsInError);
    QFETCH(bool, profileLoaded);
    QFETCH(bool, profileInError);
    QFETCH(QStringList, expected);

    World world;
    world.notesInError = listsInError;
    world.foldersInError = listsInError;
    world.tasksInError = listsInError;
    world.profileLoaded = profileLoaded;
    world.profileInError = profileInError;
    ShellScreenState state(&world);
    // Start supplies the status that networkChanged compares with. It also makes calls of its own,
    // so the list is emptied before the transition under test.
    state.start(from, std::nullopt);
    world.calls.clear();

    state.networkChanged(to);

    QCOMPARE(world.calls, expected);
}

void TestShellScreenState::remindersFollowOnlyANewLanguage()
{
    // GIVEN a shell started in English
    World world;
    ShellScreenState state(&world);
    state.start(NetworkStatus::online, QStringLiteral("en"));
    world.calls.clear();

    // WHEN the language stays, changes to Burmese, stays again and returns to no choice
    state.localeChanged(QStringLiteral("en"));
    state.localeChanged(QStringLiteral("my"));
    state.localeChanged(QStringLiteral("my"));
    // No choice resolves to "en" here, which differs from the "my" before it and so schedules once
    // more. Four changes therefore give two lines.
    state.localeChanged(std::nullopt);

    // THEN the reminders were scheduled again for each new language only
    QCOMPARE(world.calls, (QStringList{"reminders my", "reminders en"}));
}

void TestShellScreenState::lifecycle_data()
{
    QTest::addColumn<QList<AppLifecycleState>>("states");
    QTest::addColumn<QStringList>("expected");

    using L = AppLifecycleState;
    // The calls of one return to the app, in their order. In the rows below, + binds tighter than
    // <<, so "background" and this list form one column value.
    const QStringList resumed{"profile.refresh", "config.ifStale", "import.poll", "foreground", "heartbeat", "device.ping"};
    QTest::newRow("inactive") << QList<L>{L::inactive} << QStringList{"background"};
    QTest::newRow("inactive then resumed") << QList<L>{L::inactive, L::resumed} << QStringList{"background"} + resumed;
    // Three states give two lines: hidden adds none, as the "hidden alone" row also shows.
    QTest::newRow("paused") << QList<L>{L::inactive, L::hidden, L::paused} << QStringList{"background", "background"};
    QTest::newRow("resumed twice counts once") << QList<L>{L::inactive, L::resumed, L::resumed}
                                               << QStringList{"background"} + resumed;
    QTest::newRow("hidden alone") << QList<L>{L::hidden} << QStringList{};
}

void TestShellScreenState::lifecycle()
{
    QFETCH(QList<AppLifecycleState>, states);
    QFETCH(QStringList, expected);

    World world;
    ShellScreenState state(&world);
    for (AppLifecycleState next : states)
        state.lifecycleChanged(next);
    QCOMPARE(world.calls, expected);
}

void TestShellScreenState::startAndFirstFrame()
{
    World world;
    ShellScreenState state(&world);

    state.start(NetworkStatus::online, std::nullopt);
    // A fresh start pings, prepares push and schedules reminders, but makes no refresh calls:
    // nothing has been offline yet.
    QCOMPARE(world.calls, (QStringList{"heartbeat", "device.ping", "push.init", "reminders ", "config.ifStale"}));

    world.calls.clear();
    state.afterFirstFrame();
    // The order matters here too: the import is attached before the recording chunks are
    // recovered. This World has no first-run chain, so no event loop run is needed before
    // comparing.
    QCOMPARE(world.calls, (QStringList{"import.attach", "chunks.recover"}));
}

void TestShellScreenState::importTriggerOpensTheImportCard()
{
    World world;
    ShellScreenState state(&world);
    FakePanel panel(&world.calls);

    // A request that came before the shell is taken after its first frame, without a panel as well.
    world.importTrigger = true;
    // The request is taken although there is no panel to show it, so it cannot come back once a
    // panel is set.
    state.importTriggerChanged(true);
    QVERIFY(!world.importTrigger);
    QVERIFY(world.calls.isEmpty());

    state.setPanel(&panel);
    // Set again because the first take cleared it.
    world.importTrigger = true;
    state.importTriggerChanged(true);
    QVERIFY(!world.importTrigger);
    QCOMPARE(world.calls, QStringList{"panel.enterImportMode"});

    // Setting it back to false is no request.
    world.calls.clear();
    state.importTriggerChanged(false);
    QVERIFY(world.calls.isEmpty());
}

void TestShellScreenState::sharedDocumentOpensItsImportPageOnce()
{
    World world;
    ShellScreenState state(&world);
    world.sharedDocument = ShellSharedDocument{QStringLiteral("/docs/a.pdf"), QStringLiteral("a.pdf")};

    // The first call takes the document and opens its page; the second finds nothing, so one push
    // is expected.
    state.drainSharedRoute();
    state.drainSharedRoute();

    QCOMPARE(world.calls, QStringList{"push /import/document /docs/a.pdf a.pdf"});
}

void TestShellScreenState::canInterrupt_data()
{
    QTest::addColumn<RecordingStatus>("status");
    QTest::addColumn<bool>("transcribing");
    QTest::addColumn<bool>("importing");
    QTest::addColumn<int>("sheets");
    QTest::addColumn<bool>("expanded");
    QTest::addColumn<bool>("shellOnTop");
    QTest::addColumn<bool>("branchAtRoot");
    QTest::addColumn<AppLifecycleState>("lifecycle");
    QTest::addColumn<bool>("expected");

    using S = RecordingStatus;
    using L = AppLifecycleState;
    // The one row that allows an interruption. The rows after it each change a single column from
    // this one, so a failing row names the condition that was missed.
    QTest::newRow("idle on a tab root") << S::idle << false << false << 0 << false << true << true << L::resumed << true;
    QTest::newRow("recording") << S::recording << false << false << 0 << false << true << true << L::resumed << false;
    QTest::newRow("paused recording") << S::paused << false << false << 0 << false << true << true << L::resumed << false;
    QTest::newRow("transcribing") << S::idle << true << false << 0 << false << true << true << L::resumed << false;
    QTest::newRow("importing") << S::idle << false << true << 0 << false << true << true << L::resumed << false;
    QTest::newRow("sheet open") << S::idle << false << false << 1 << false << true << true << L::resumed << false;
    QTest::newRow("recorder expanded") << S::idle << false << false << 0 << true << true << true << L::resumed << false;
    QTest::newRow("page above the shell") << S::idle << false << false << 0 << false << false << true << L::resumed << false;
    QTest::newRow("away from the tab root") << S::idle << false << false << 0 << false << true << false << L::resumed << false;
    // Inactive is enough to say no, even though the app may still be visible.
    QTest::newRow("another window has the focus") << S::idle << false << false << 0 << false << true << true << L::inactive << false;
    QTest::newRow("app hidden") << S::idle << false << false << 0 << false << true << true << L::paused << false;
}

void TestShellScreenState::canInterrupt()
{
    QFETCH(RecordingStatus, status);
    QFETCH(bool, transcribing);
    QFETCH(bool, importing);
    QFETCH(int, sheets);
    QFETCH(bool, expanded);
    QFETCH(bool, shellOnTop);
    QFETCH(bool, branchAtRoot);
    QFETCH(AppLifecycleState, lifecycle);
    QFETCH(bool, expected);

    World world;
    world.status = status;
    world.transcribing = transcribing;
    world.importing = importing;
    world.sheets = sheets;
    world.onTop = shellOnTop;
    world.atRoot = branchAtRoot;
    ShellScreenState state(&world);
    state.setExpanded(expanded);
    // Sent even for resumed, so that the rows share one path. The calls it writes down are not
    // compared here.
    state.lifecycleChanged(lifecycle);
    QCOMPARE(state.canInterrupt(), expected);
}

// Runs the tests under a QCoreApplication without a GUI, which gives settle and the QTRY_ waits
// their event loop. The moc file has to be included at the end because classes with Q_OBJECT are
// defined in this source file.
QTEST_GUILESS_MAIN(TestShellScreenState)
#include "tst_shell_screen_state.moc"
