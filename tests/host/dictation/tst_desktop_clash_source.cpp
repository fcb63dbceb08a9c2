/*
 * Drives DesktopClashSource over fakes and checks the list it keeps, the messages it sends, its
 * notice and its actions. Each test builds a ClashWorld, which joins the source to a Dictation,
 * fills the fake programs, shortcut or taken keys, and then has the source look through
 * refreshClashes, startWatching or pollTick. Ticks are called by hand in place of a timer, so
 * seconds pass at once. Kept and already shown clashes go to the settings file, so two worlds
 * built in turn over one QTemporaryDir stand for a restart.
 */
#include "dictation_fixture.h"
#include "host/dictation/desktop_clash_source.h"
#include "host/platform/fake_desktop_facts.h"
#include "host/platform/program_runner.h"
#include "preferences/preferences.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;
using namespace corvella::test;

namespace {

// Keysyms, as the hot keys take them. The stored shortcut writes the same Space key as 49, so the
// two numbers never match in the tests.
constexpr quint32 kClashSpace = 0x20;
constexpr quint32 kClashR = 0x72;

// Remembers what it was asked to start; finds every program.
class StartingRunner final : public ProgramRunner
{
public:
    QList<QStringList> started;
    // Any name is found under /usr/bin, so a test can tell beforehand which path a start will
    // carry: gio becomes /usr/bin/gio.
    QString find(const QString &name) const override { return QStringLiteral("/usr/bin/") + name; }
    bool startDetached(const QString &program, const QStringList &arguments) override
    {
        // Program and arguments go into one list, so a test compares a whole command line at once.
        // Nothing is run, and the caller is told the start succeeded.
        started.append(QStringList{program} + arguments);
        return true;
    }
};

// Dictation over fakes with the clash source of this desktop, over settings that outlive a restart.
struct ClashWorld
{
    // The directory belongs to the test and must outlive the world. Passing the same one to a
    // second world lets it read what the first one saved, while the fakes start afresh.
    explicit ClashWorld(bool shortcutMode, QTemporaryDir &settingsDir)
        : preferences(settingsDir.filePath(QStringLiteral("host.ini")))
        , world({}, nullptr, shortcutMode)
        , source(world.dictation, world.shell,
                 DesktopClashSource::Desktop{facts, world.hotKeys, world.pages, runner, preferences, QStringLiteral("corvella")})
    {
        // Dictation holds a plain pointer to the source. Without this step startWatching and
        // settingAnswers would not reach the source under test.
        world.dictation.setClashSource(&source);
    }
    // The source is declared last and so destroyed first, while the dictation inside the fixture
    // still lives. Clearing the pointer here keeps dictation from holding a destroyed source in
    // between.
    ~ClashWorld() { world.dictation.setClashSource(nullptr); }

    // Counts the messages since this world was built. A second world has its own shell, so its
    // count starts at 0 again.
    int clashMessages() const { return int(world.shell.methods().count(QStringLiteral("dictationClashes"))); }
    // Each round stands for one second of the notice's clock, with no real waiting.
    void ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            source.noticeTick();
    }
    // The message of the current phase, not a history: a later flash replaces it.
    QString lastFlash() const { return world.dictation.phase().message; }

    // The order of these members matters. The source takes references to all four above it, so
    // they must be built before it and destroyed after it.
    Preferences preferences;
    FakeDesktopFacts facts;
    StartingRunner runner;
    DictationFixture world;
    DesktopClashSource source;
};

// Alt+Space as the shortcut, with KRunner running and dictation watching.
void watchAltSpaceBesideKRunner(ClashWorld &at)
{
    // The shortcut is stored as key code, colon, modifiers: 49 is Space and 2048 is Alt. Shortcut
    // and programs are set before startWatching because that call already makes the source look,
    // and the tests check noticePending right after it.
    at.world.shell.shortcut = QStringLiteral("49:2048");
    at.facts.programs = {{QStringLiteral("krunner"), QStringLiteral("krunner")}};
    at.world.dictation.startWatching();
}

// Compared as a whole with the current phase's message, so any change to the wording shown to the
// user must be made here too.
const QString krunnerNotice = QStringLiteral("KRunner is using Alt+Space — see Dictation in Corvella");

} // namespace

// The clash list kept for dictation's settings: when the app hears of it, what the user keeps, the once-only
// notice, the trial of the shortcut and the buttons of a clash.
class TestDesktopClashSource : public QObject
{
    Q_OBJECT

private slots:
    // With true a refresh tells the app about a changed list; with false it updates the list
    // silently. The counts go 0 for an empty first look, 1 when a program appears, still 1 when
    // the same list is found again, and still 1 after the silent refresh that empties it.
    void theAppHearsOfTheListOnlyWhenItChanged()
    {
        QTemporaryDir dir;
        ClashWorld at(false, dir);
        at.source.refreshClashes(true);
        QCOMPARE(at.clashMessages(), 0);
        at.facts.programs = {{QStringLiteral("nerd-dictation"), QStringLiteral("nerd-dictation")}};
        at.source.refreshClashes(true);
        at.source.refreshClashes(true);
        QCOMPARE(at.clashMessages(), 1);
        // A refresh of the settings' own answer tells nothing
        at.facts.programs.clear();
        at.source.refreshClashes(false);
        QCOMPARE(at.clashMessages(), 1);
        QVERIFY(at.source.clashes().isEmpty());
    }

    // An id is made of kind, app and key, joined by colons. It has to come out the same in both
    // worlds, since the saved id is what marks the clash as kept after the restart.
    void keptClashesAreMarkedAndOutliveARestart()
    {
        QTemporaryDir dir;
        const QString id = QStringLiteral("maybeApp:nerd-dictation:rightOption");
        {
            // The inner block destroys the first world before the second opens the same settings
            // file.
            ClashWorld at(false, dir);
            at.facts.programs = {{QStringLiteral("nerd-dictation"), QStringLiteral("nerd-dictation")}};
            // No refresh comes first: the keep command alone must lead to one message and to a
            // list that holds the clash as kept.
            at.source.clash(QStringLiteral("keep"), id, std::nullopt, std::nullopt);
            QCOMPARE(at.clashMessages(), 1);
            const QVariantList maps = at.world.dictation.settingAnswers().value("dictationClashes").toList();
            QCOMPARE(maps.size(), 1);
            QCOMPARE(maps[0].toMap().value("id"), QVariant(id));
            QCOMPARE(maps[0].toMap().value("kept"), QVariant(true));
        }
        ClashWorld later(false, dir);
        later.facts.programs = {{QStringLiteral("nerd-dictation"), QStringLiteral("nerd-dictation")}};
        QCOMPARE(later.source.clashMaps().value(0).toMap().value("kept"), QVariant(true));
        later.source.clash(QStringLiteral("undo"), id, std::nullopt, std::nullopt);
        // The count is this world's own, so the 1 comes from the undo; reading clashMaps before it
        // sent nothing.
        QCOMPARE(later.clashMessages(), 1);
        QCOMPARE(later.source.clashMaps().value(0).toMap().value("kept"), QVariant(false));
        // After the undo the setting is present and empty, which differs from a setting that was
        // never written (std::nullopt).
        QCOMPARE(later.preferences.getStringList("dictationKeptClashes"), std::optional<QStringList>(QStringList{}));
    }

    // One tick must not be enough and the second must show the notice. Once shown, the clash is
    // remembered in the settings, so neither a later look nor a new world over the same directory
    // offers it again.
    void aNoticeAfterTwoQuietSecondsOncePerClash()
    {
        QTemporaryDir dir;
        {
            ClashWorld at(true, dir);
            watchAltSpaceBesideKRunner(at);
            QVERIFY(at.source.noticePending());
            at.ticks(1);
            QVERIFY(at.world.dictation.phase().is(DictationPhase::Kind::idle));
            at.ticks(1);
            QVERIFY(!at.source.noticePending());
            QCOMPARE(at.lastFlash(), krunnerNotice);
            QCOMPARE(at.world.dictation.phase().icon, QStringLiteral("exclamationmark.triangle"));
            // A later look offers it no more
            at.source.refreshClashes(true);
            QVERIFY(!at.source.noticePending());
        }
        ClashWorld later(true, dir);
        watchAltSpaceBesideKRunner(later);
        QVERIFY(!later.source.noticePending());
    }

    // Each entry in seconds is one tick, with the state set just before it. Two quiet ticks in a
    // row are needed: quiet, recording, quiet counts 1, 0, 1 and leaves the notice pending, while
    // one more quiet tick brings it to 2 and shows it.
    void theNoticeWaitsForTheUserToBeIdle_data()
    {
        QTest::addColumn<QStringList>("seconds");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("pending");
        QTest::newRow("quiet") << QStringList{"quiet", "quiet"} << true << false;
        QTest::newRow("a recording between") << QStringList{"quiet", "recording", "quiet"} << false << true;
        QTest::newRow("quiet again after a recording") << QStringList{"quiet", "recording", "quiet", "quiet"} << true << false;
        QTest::newRow("a take between") << QStringList{"quiet", "take", "quiet"} << false << true;
        QTest::newRow("signed out meanwhile is no reason to stop") << QStringList{"signedOut", "quiet"} << true << false;
        // Stopping dictation or keeping the clash drops the notice for good, so it is neither
        // shown nor pending, unlike after a recording, which only delays it.
        QTest::newRow("dictation stopped") << QStringList{"quiet", "stopped", "quiet"} << false << false;
        QTest::newRow("kept meanwhile") << QStringList{"quiet", "kept", "quiet"} << false << false;
    }

    void theNoticeWaitsForTheUserToBeIdle()
    {
        QFETCH(QStringList, seconds);
        QFETCH(bool, shown);
        QFETCH(bool, pending);
        QTemporaryDir dir;
        ClashWorld at(true, dir);
        watchAltSpaceBesideKRunner(at);
        for (const QString &second : seconds) {
            // The status is set anew for each second, so a recording lasts one tick. The other
            // states below are not undone and hold for the rest of the row.
            at.world.shell.status = second == QLatin1String("recording") ? QStringLiteral("recording") : QStringLiteral("idle");
            // The flash lasts 60000 ms, far longer than the test, so the phase is still not idle
            // at the last quiet tick.
            if (second == QLatin1String("take"))
                at.world.dictation.flash(QStringLiteral("a take"), QStringLiteral("ear"), 60000);
            if (second == QLatin1String("signedOut"))
                at.world.shell.isSignedIn = false;
            if (second == QLatin1String("stopped"))
                at.world.dictation.stopWatching();
            if (second == QLatin1String("kept"))
                at.source.keepClash(QStringLiteral("taken:KRunner:49:2048"));
            at.ticks(1);
        }
        // Both sides are booleans: whether the notice is the current message must equal what the
        // row expects.
        QCOMPARE(at.lastFlash() == krunnerNotice, shown);
        QCOMPARE(at.source.noticePending(), pending);
    }

    // The limit is inclusive: after kMostTicks busy ticks the notice still waits, and one more
    // drops it. As it was never shown it is not remembered as such, so the next look offers it
    // again and two quiet ticks show it.
    void aNoticeNotShownWithinAMinuteIsDroppedUntilTheNextLook()
    {
        QTemporaryDir dir;
        ClashWorld at(true, dir);
        watchAltSpaceBesideKRunner(at);
        at.world.shell.status = QStringLiteral("recording");
        at.ticks(DesktopClashSource::kMostTicks);
        QVERIFY(at.source.noticePending());
        at.ticks(1);
        QVERIFY(!at.source.noticePending());
        at.world.shell.status = QStringLiteral("idle");
        at.source.refreshClashes(true);
        QVERIFY(at.source.noticePending());
        at.ticks(2);
        QCOMPARE(at.lastFlash(), krunnerNotice);
    }

    void aKeptClashIsNeverOfferedAndAnUndoOffersItAgain()
    {
        QTemporaryDir dir;
        {
            ClashWorld at(true, dir);
            // Kept before the clash has been found even once: the id alone is enough to hold the
            // notice back when the look finds it.
            at.source.keepClash(QStringLiteral("taken:KRunner:49:2048"));
            watchAltSpaceBesideKRunner(at);
            QVERIFY(!at.source.noticePending());
        }
        ClashWorld later(true, dir);
        watchAltSpaceBesideKRunner(later);
        QVERIFY(!later.source.noticePending());
        // The undo by itself is not checked to offer anything; the look after it does.
        later.source.undoKeepClash(QStringLiteral("taken:KRunner:49:2048"));
        later.source.refreshClashes(true);
        QVERIFY(later.source.noticePending());
    }

    void noNoticeWhileNotWatchingOrSignedOut_data()
    {
        QTest::addColumn<bool>("watching");
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("not watching") << false << true;
        QTest::newRow("signed out") << true << false;
    }

    void noNoticeWhileNotWatchingOrSignedOut()
    {
        QFETCH(bool, watching);
        QFETCH(bool, signedIn);
        QTemporaryDir dir;
        ClashWorld at(true, dir);
        at.world.shell.isSignedIn = signedIn;
        at.world.shell.shortcut = QStringLiteral("49:2048");
        at.facts.programs = {{QStringLiteral("krunner"), QStringLiteral("krunner")}};
        if (watching)
            at.world.dictation.startWatching();
        // The clash must still be listed in both rows. Only the notice depends on watching and on
        // being signed in at the time of the look.
        at.source.refreshClashes(true);
        QCOMPARE(at.source.clashes().size(), 1);
        QVERIFY(!at.source.noticePending());
    }

    // The trial grabs the shortcut under an id of its own, shortcutProbe, so the recording bar's
    // grab survives it. The probe must be gone afterwards whether the grab failed or succeeded, or
    // this program would itself hold the key.
    void theShortcutIsTriedWithoutTouchingTheBarsKey()
    {
        QTemporaryDir dir;
        ClashWorld at(true, dir);
        const QPair<quint32, quint32> ctrlAltSpace{kClashSpace, GlobalHotKeys::controlMask | GlobalHotKeys::altMask};
        at.world.hotKeys.takenByOthers.insert(ctrlAltSpace);
        QVERIFY(at.world.hotKeys.add(GlobalHotKeys::recordingBar, kClashR, GlobalHotKeys::shiftMask | GlobalHotKeys::superMask));
        at.source.refreshClashes(true);
        QCOMPARE(at.source.clashes().size(), 1);
        // With no app known the middle part of the id stays empty, hence two colons. The modifiers
        // are 4096 for Ctrl plus 2048 for Alt, 6144 together.
        QCOMPARE(at.source.clashes()[0].id(), QStringLiteral("taken::49:6144"));
        QCOMPARE(at.source.clashTitle(at.source.clashes()[0]), QStringLiteral("Another app is using Ctrl+Alt+Space"));
        QVERIFY(at.world.hotKeys.has(GlobalHotKeys::recordingBar));
        QVERIFY(!at.world.hotKeys.has(GlobalHotKeys::shortcutProbe));
        // A free shortcut is let go at once after the trial
        at.world.hotKeys.takenByOthers.clear();
        at.source.refreshClashes(true);
        QVERIFY(at.source.clashes().isEmpty());
        QVERIFY(!at.world.hotKeys.has(GlobalHotKeys::shortcutProbe));
    }

    void titles_data()
    {
        QTest::addColumn<bool>("copies");
        QTest::addColumn<QString>("key");
        // The kind travels as an int, so the enum need not be declared to Qt's meta-type system;
        // the test casts it back.
        QTest::addColumn<int>("kindNumber");
        QTest::addColumn<QString>("app");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("title");
        using K = KeyClash::Kind;
        QTest::newRow("an app on Right Alt") << false << "rightOption" << int(K::app) << "Wispr Flow" << "" << "Wispr Flow also uses Right Alt";
        QTest::newRow("an app on Left Alt, in the app's words") << false << "leftOption" << int(K::app) << "X" << "" << "X also uses Alt gauche";
        QTest::newRow("an app on Fn") << false << "fn" << int(K::app) << "X" << "" << "X also uses Fn";
        QTest::newRow("another dictation") << false << "rightOption" << int(K::maybeApp) << "nerd-dictation" << "" << "nerd-dictation is open";
        QTest::newRow("a remapper") << false << "rightOption" << int(K::remapper) << "keyd" << "" << "keyd can change what keys do";
        QTest::newRow("the keyboard language") << true << "rightOption" << int(K::macShortcut) << "" << "input"
                                               << "The desktop uses Ctrl+Alt+Space to switch keyboard language";
        QTest::newRow("another desktop shortcut") << true << "rightOption" << int(K::macShortcut) << "" << ""
                                                  << "The desktop uses Ctrl+Alt+Space for one of its shortcuts";
        QTest::newRow("taken by a launcher") << true << "rightOption" << int(K::taken) << "Ulauncher" << "" << "Ulauncher is using Ctrl+Alt+Space";
        QTest::newRow("taken by no one known") << true << "rightOption" << int(K::taken) << "" << "" << "Another app is using Ctrl+Alt+Space";
    }

    void titles()
    {
        QFETCH(bool, copies);
        QFETCH(QString, key);
        QFETCH(int, kindNumber);
        const auto kind = KeyClash::Kind(kindNumber);
        QFETCH(QString, app);
        QFETCH(QString, detail);
        QFETCH(QString, title);
        QTemporaryDir dir;
        ClashWorld at(copies, dir);
        at.world.shell.key = key;
        // Only the left key gets a label from the shell, so its row shows the app's own words in
        // the title while the Right Alt row shows the built-in ones.
        at.world.shell.labels.insert(QStringLiteral("dictKeyLeftOption"), QStringLiteral("Alt gauche"));
        // An empty app column becomes no app at all, and the detail is filled in just for desktop
        // shortcuts, where "input" selects the keyboard language title.
        const KeyClash clash{kind, KeyClash::Weight::clash, app.isEmpty() ? std::nullopt : std::optional<QString>(app),
                             std::nullopt, kind == KeyClash::Kind::macShortcut ? std::optional<QString>(detail) : std::nullopt, "k"};
        QCOMPARE(at.source.clashTitle(clash), title);
    }

    // App and identifier must both match a clash on the list, and the program needs an installed
    // desktop entry. The rows break one of these conditions at a time.
    void openAppStartsOnlyAListedClashsProgram_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<QString>("bundleId");
        QTest::addColumn<bool>("started");
        QTest::newRow("the listed launcher") << "KRunner" << "krunner" << true;
        QTest::newRow("another identifier") << "KRunner" << "/usr/bin/evil" << false;
        QTest::newRow("an app not listed") << "Albert" << "albert" << false;
        QTest::newRow("no app") << "" << "krunner" << false;
        QTest::newRow("a listed program without an entry") << "keyd" << "keyd" << false;
        QTest::newRow("a listed program whose entry is not installed") << "AutoKey" << "autokey-gtk" << false;
    }

    void openAppStartsOnlyAListedClashsProgram()
    {
        QFETCH(QString, app);
        QFETCH(QString, bundleId);
        QFETCH(bool, started);
        QTemporaryDir dir;
        QTemporaryDir data;
        // QFile does not create missing directories, so the folder has to exist before the entry
        // is opened for writing.
        QVERIFY(QDir(data.path()).mkpath("applications"));
        QFile entry(data.filePath("applications/org.kde.krunner.desktop"));
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nExec=krunner\n");
        entry.close();
        // Both variables point at the temporary directory, so entries installed on the machine
        // running the test cannot change the result. The keyd and autokey-gtk rows rely on this.
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        qputenv("XDG_DATA_DIRS", data.path().toUtf8());
        ClashWorld at(true, dir);
        at.world.shell.shortcut = QStringLiteral("49:2048");
        at.facts.programs = {{QStringLiteral("krunner"), QStringLiteral("krunner")},
                             {QStringLiteral("keyd"), QStringLiteral("keyd")},
                             {QStringLiteral("autokey-gtk"), QStringLiteral("autokey-gtk")}};
        // openApp is checked against the current list, so a look has to fill it first. No message
        // to the app is needed for that.
        at.source.refreshClashes(false);
        at.source.clash(QStringLiteral("openApp"), QString(), bundleId,
                        app.isEmpty() ? std::nullopt : std::optional<QString>(app));
        // The entry is launched through gio by its full path; its Exec line is not run directly.
        const QList<QStringList> expected{
            {QStringLiteral("/usr/bin/gio"), QStringLiteral("launch"), data.filePath("applications/org.kde.krunner.desktop")}};
        QCOMPARE(at.runner.started, started ? expected : QList<QStringList>());
    }

    // An unknown command such as "dance" must do nothing, so exactly one page is opened by the two
    // calls.
    void theKeyboardButtonOpensTheKeyboardSettings()
    {
        QTemporaryDir dir;
        ClashWorld at(true, dir);
        at.source.clash(QStringLiteral("openKeyboard"), QString(), std::nullopt, std::nullopt);
        at.source.clash(QStringLiteral("dance"), QString(), std::nullopt, std::nullopt);
        QCOMPARE(at.world.pages.opened, QList<SettingsPage>{SettingsPage::keyboard});
    }

    // Asking for the watch twice leads to one first look. A poll while dictation is not watching
    // reads nothing, so the count stays 1; after startWatching the next poll brings it to 2 and
    // finds xremap, which is the first change worth a message.
    void theWatchLooksAgainOnlyWhileDictationWatches()
    {
        QTemporaryDir dir;
        ClashWorld at(false, dir);
        at.world.dictation.watchForClashes();
        at.world.dictation.watchForClashes();
        // Waits with the event loop running, as the first look need not have happened when
        // watchForClashes returns.
        QTRY_COMPARE(at.facts.reads, 1);
        at.source.pollTick();
        QCOMPARE(at.facts.reads, 1);
        at.world.dictation.startWatching();
        at.facts.programs = {{QStringLiteral("xremap"), QStringLiteral("xremap")}};
        at.source.pollTick();
        QCOMPARE(at.facts.reads, 2);
        QCOMPARE(at.clashMessages(), 1);
    }
};

// No window system is needed, as the desktop is made of fakes; the core application still supplies
// the event loop that QTRY_COMPARE runs.
QTEST_GUILESS_MAIN(TestDesktopClashSource)
#include "tst_desktop_clash_source.moc"
