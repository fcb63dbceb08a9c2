/*
 * Drives dictation by a global hot key instead of a watched key. Each test builds a ShortcutWorld
 * around the shared fixture, emits hot-key presses by id, and reads back the phase, the registered
 * hot keys, the messages sent to the shell or the clipboard. The tests of takes call startWatching
 * first and move the clock by hand between two presses. The recording tests keep the task that
 * recordShortcut returns, feed or cancel the recorder, and await the answer after that.
 */
#include "await_task.h"
#include "dictation_fixture.h"
#include "host/dictation/desktop_clash_source.h"
#include "host/platform/fake_desktop_facts.h"
#include "host/platform/program_runner.h"
#include "preferences/preferences.h"

#include <QTemporaryDir>
#include "scripted_microphone.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTest>

using namespace corvella;
using namespace corvella::test;

namespace {

using PhaseKind = DictationPhase::Kind;
constexpr quint32 kModeSpace = 0x20;
constexpr quint32 kModeEscape = 0xff1b;
// A keysym with its modifier mask, the form in which the hot-key double keeps both its registered
// keys and those taken by others.
const QPair<quint32, quint32> ctrlAltSpace{kModeSpace, GlobalHotKeys::controlMask | GlobalHotKeys::altMask};

// Counts the keys that reach it.
class KeyCounter final : public QObject
{
public:
    int keys = 0;
    // Qt runs event filters before it calls this, so a key that a filter swallows leaves the count
    // as it was.
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            ++keys;
        return QObject::event(event);
    }
};

struct ShortcutWorld
{
    // The last fixture argument chooses shortcut mode, and the microphone is one that starts
    // without failing.
    ShortcutWorld()
        : world([] { return std::make_unique<ScriptedMicrophone>(speechLike(), false); }, QGuiApplication::clipboard(),
                true)
    {
        world.nowMs = 1000000;
        world.tree.isAvailable = false;
    }
    // Emits the signal whether or not that id is registered, which lets a test send Esc while no
    // take runs.
    void press(int id) { Q_EMIT world.hotKeys.pressed(id); }
    Dictation &dictation() { return world.dictation; }
    DictationFixture world;
};

} // namespace

// Where the dictation key cannot be watched: takes by the shortcut, Esc as a hot key while one runs, the text
// copied, and a new shortcut recorded from the keys pressed.
class TestDictationShortcutMode : public QObject
{
    Q_OBJECT

private slots:
    void theShortcutStartsAndFinishesATakeAndItsTextIsCopied()
    {
        ShortcutWorld at;
        at.dictation().startWatching();
        QVERIFY(at.dictation().isWatching());
        // value() gives a pair of zeros for an id that is not registered, so this proves both the
        // registration and its combination.
        QCOMPARE(at.world.hotKeys.registered.value(GlobalHotKeys::dictationShortcut), ctrlAltSpace);
        QVERIFY(!at.world.hotKeys.has(GlobalHotKeys::escape));
        // WHEN the shortcut is pressed: a take listens, and Esc is a hot key while it runs
        at.press(GlobalHotKeys::dictationShortcut);
        QVERIFY(at.dictation().phase().is(PhaseKind::listening));
        QVERIFY(at.world.hotKeys.has(GlobalHotKeys::escape));
        // AND pressed again after a while it is written; a press while writing does nothing
        at.world.nowMs += 1500;
        at.press(GlobalHotKeys::dictationShortcut);
        QVERIFY(!at.dictation().phase().is(PhaseKind::listening));
        at.press(GlobalHotKeys::dictationShortcut);
        // The same check after a third press shows that it opened no new take while the last one
        // was being dealt with.
        QVERIFY(!at.dictation().phase().is(PhaseKind::listening));
    }

    void aReceivedTextIsCopiedNotPasted()
    {
        ShortcutWorld at;
        at.dictation().startWatching();
        QGuiApplication::clipboard()->setText(QStringLiteral("the user's own"));
        at.press(GlobalHotKeys::dictationShortcut);
        // Real time, for the microphone's audio to arrive through the event loop. The length of
        // the take comes from nowMs, moved next.
        QTest::qWait(50);
        at.world.nowMs += 2000;
        at.press(GlobalHotKeys::dictationShortcut);
        // The clip may go out after the press has returned, so the answer is held back until the
        // shell has been sent it.
        QVERIFY(QTest::qWaitFor([&] { return !at.world.shell.methods().filter(QStringLiteral("dictationAudio")).isEmpty(); }, 5000));
        at.dictation().received(QStringLiteral("Copied words"), at.dictation().take());
        // THEN the text replaces the clipboard for good, and no paste key is sent
        QVERIFY(at.dictation().phase().is(PhaseKind::copied));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Copied words"));
        QCOMPARE(at.world.paste.posted, 0);
        QVERIFY(!at.world.hotKeys.has(GlobalHotKeys::escape));
    }

    void escapeCancelsOnlyARunningTake()
    {
        ShortcutWorld at;
        at.dictation().startWatching();
        // Esc is not registered yet, but the signal is sent all the same: without a take the phase
        // has to stay idle.
        at.press(GlobalHotKeys::escape);
        QVERIFY(at.dictation().phase().is(PhaseKind::idle));
        at.press(GlobalHotKeys::dictationShortcut);
        at.press(GlobalHotKeys::escape);
        QVERIFY(at.dictation().phase().is(PhaseKind::cancelled));
        QCOMPARE(at.world.shell.methods().constLast(), QStringLiteral("dictationCancel"));
        QVERIFY(!at.world.hotKeys.has(GlobalHotKeys::escape));
    }

    void aShortcutAnotherProgramHoldsIsTaken()
    {
        ShortcutWorld at;
        // Has to come before startWatching, which is where the registration is tried and refused.
        at.world.hotKeys.takenByOthers.insert(ctrlAltSpace);
        at.dictation().startWatching();
        QVERIFY(!at.dictation().isWatching());
        QVERIFY(at.dictation().shortcutTaken());
    }

    void theHintNamesTheShortcut()
    {
        ShortcutWorld at;
        at.dictation().startWatching();
        at.press(GlobalHotKeys::dictationShortcut);
        // Half a second between the presses is too short for a take to be written, so the second
        // press brings up the hint.
        at.world.nowMs += 500;
        at.press(GlobalHotKeys::dictationShortcut);
        QCOMPARE(at.dictation().phase().message, QStringLiteral("Press Ctrl+Alt+Space, speak, then press it again"));
    }

    // An answer is an invalid QVariant when recording ends with nothing, a map with "error" when
    // the keys are refused, or a map with "shortcut" and "symbol" when they are accepted. The
    // stored form is a key code and a modifier sum: Ctrl is 4096 and Alt 2048, so Ctrl+Alt+Space
    // is "49:6144".
    void recordings_data()
    {
        QTest::addColumn<quint32>("keysym");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QVariant>("answer");
        QTest::newRow("Shift+Super+K") << quint32(0x6b) << int(Qt::ShiftModifier | Qt::MetaModifier)
                                       << QVariant(QVariantMap{{"error", "modifier"}});
        // Esc without a modifier ends the recording, while Ctrl+Esc in the next row is a shortcut
        // like any other.
        QTest::newRow("Esc alone") << kModeEscape << int(Qt::NoModifier) << QVariant();
        QTest::newRow("Ctrl+Esc") << kModeEscape << int(Qt::ControlModifier)
                                  << QVariant(QVariantMap{{"shortcut", "53:4096"}, {"symbol", "Ctrl+Esc"}});
        QTest::newRow("the present shortcut") << kModeSpace << int(Qt::ControlModifier | Qt::AltModifier)
                                              << QVariant(QVariantMap{{"shortcut", "49:6144"}, {"symbol", "Ctrl+Alt+Space"}});
        QTest::newRow("one another program holds") << quint32(0x64) << int(Qt::ControlModifier | Qt::AltModifier)
                                                   << QVariant(QVariantMap{{"error", "taken"}, {"symbol", "Ctrl+Alt+D"}});
        QTest::newRow("one the desktop itself uses") << quint32(0x74) << int(Qt::ControlModifier | Qt::AltModifier)
                                                     << QVariant(QVariantMap{{"error", "system"}, {"symbol", "Ctrl+Alt+T"}});
    }

    void recordings()
    {
        QFETCH(quint32, keysym);
        QFETCH(int, modifiers);
        QFETCH(QVariant, answer);
        ShortcutWorld at;
        at.world.hotKeys.takenByOthers.insert({0x64, GlobalHotKeys::controlMask | GlobalHotKeys::altMask});
        FakeDesktopFacts facts;
        // The null string is the detail of this desktop shortcut; its presence in the map is what
        // makes Ctrl+Alt+T a "system" refusal.
        facts.shortcuts.insert({0x74, GlobalHotKeys::controlMask | GlobalHotKeys::altMask}, QString());
        QTemporaryDir dir;
        Preferences preferences(dir.filePath(QStringLiteral("host.ini")));
        ProgramRunner runner;
        DesktopClashSource clashes(at.dictation(), at.world.shell,
                                   DesktopClashSource::Desktop{facts, at.world.hotKeys, at.world.pages, runner, preferences, {}});
        at.dictation().setClashSource(&clashes);
        at.dictation().startWatching();
        // The task starts running at the call, so the recorder is already open when the next lines
        // look at the hot keys and feed it a key.
        QCoro::Task<QVariant> recording = at.dictation().recordShortcut();
        // The present shortcut is let go while recording
        QVERIFY(!at.world.hotKeys.has(GlobalHotKeys::dictationShortcut));
        at.dictation().shortcutRecorder().recordedKey(keysym, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(awaitTask(std::move(recording)), answer);
        // AND taken again afterwards, as recorded or as it was
        QVERIFY(at.world.hotKeys.has(GlobalHotKeys::dictationShortcut));
        // An accepted recording is stored in the shell, as "53:4096" for Ctrl+Esc; a refused or
        // abandoned one leaves "49:6144" there.
        if (answer.toMap().contains("shortcut"))
            QCOMPARE(at.world.shell.shortcut, answer.toMap().value("shortcut").toString());
        else
            QCOMPARE(at.world.shell.shortcut, QStringLiteral("49:6144"));
        // clashes is declared after at and so is destroyed before it; dictation must not keep a
        // pointer to it.
        at.dictation().setClashSource(nullptr);
    }

    void aNewRecordingEndsTheEarlierOneWithNothing()
    {
        ShortcutWorld at;
        QCoro::Task<QVariant> first = at.dictation().recordShortcut();
        QCoro::Task<QVariant> second = at.dictation().recordShortcut();
        // Awaited while the second recording is still open: starting that one is what finished the
        // first.
        QCOMPARE(awaitTask(std::move(first)), QVariant());
        at.dictation().cancelRecording();
        QCOMPARE(awaitTask(std::move(second)), QVariant());
    }

    void keysTypedWhileRecordingReachNoWindow()
    {
        ShortcutWorld at;
        KeyCounter window;
        QCoro::Task<QVariant> recording = at.dictation().recordShortcut();
        QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
        // sendEvent passes through the application's event filters, the way a typed key would.
        QCoreApplication::sendEvent(&window, &shift);
        QCOMPARE(window.keys, 0);
        // A modifier by itself does not complete a shortcut, so the recorder goes on waiting.
        QVERIFY(at.dictation().shortcutRecorder().recording());
        at.dictation().cancelRecording();
        QCOMPARE(awaitTask(std::move(recording)), QVariant());
        QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(&window, &letter);
        // One and not two: the letter got through after the cancel, and the earlier Shift was not
        // delivered late.
        QCOMPARE(window.keys, 1);
    }
};

// The clipboard needs a GUI application object, which this macro creates.
QTEST_MAIN(TestDictationShortcutMode)
#include "tst_dictation_shortcut_mode.moc"
