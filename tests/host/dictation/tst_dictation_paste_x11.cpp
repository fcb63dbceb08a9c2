/*
 * Pastes given texts through Dictation into a helper application's fields and checks the field,
 * the phase reached and the clipboard afterwards. The X server is created before the application
 * object, then initTestCase() starts the text boxes and builds the Dictation that the first two
 * tests share; the last test builds its own over an accessibility tree without a bus. Test order
 * matters, because the "text" field keeps what earlier tests put in it.
 */
#include "host/dictation/dictation.h"
#include "accessible_text_boxes.h"
#include "host/platform/atspi_accessible_tree.h"
#include "host/platform/fake_global_hot_keys.h"
#include "host/platform/fake_key_watch.h"
#include "host/platform/fake_settings_pages.h"
#include "host/platform/xtest_synthetic_paste.h"
#include "private_x_server.h"
#include "recording_dictation_shell.h"
#include "users_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace corvella;
using namespace corvella::test;

namespace {

using PhaseKind = DictationPhase::Kind;

// Held in a function-local static because initMain() is static and runs before the application
// object is created, while initTestCase() needs the same server later.
std::unique_ptr<PrivateXServer> &pasteXServer()
{
    static std::unique_ptr<PrivateXServer> server;
    return server;
}

// A clock that stands still: Dictation sees no time pass by it, and the waits in these tests run
// in real time.
qint64 pasteTestClockMs()
{
    return 0;
}

} // namespace

// Dictated text typed into another application's text boxes on a real X server, found through a real
// accessibility bus: what lands, what comes back to the clipboard, and the cards where nothing can land.
class TestDictationPasteX11 : public QObject
{
    Q_OBJECT

public:
    static void initMain() { pasteXServer() = std::make_unique<PrivateXServer>("1280x800x24"); }

private slots:
    void initTestCase()
    {
        if (!pasteXServer()->running())
            QSKIP(qPrintable(pasteXServer()->reason()));
        QString reason;
        // A start that reports skipped skips the tests with its reason, while any other result
        // than ready is a failure.
        const AccessibleTextBoxes::Start started = m_boxes.start(QStringLiteral("paste-session"), &reason);
        if (started == AccessibleTextBoxes::Start::skipped)
            QSKIP(qPrintable(reason));
        QVERIFY2(started == AccessibleTextBoxes::Start::ready, qPrintable(reason));
        // The capture factory is empty because nothing is recorded here: the tests hand their text
        // straight to paste().
        m_dictation = std::make_unique<Dictation>(
            m_shell, DictationDesktop{m_boxes.tree(), m_boxes.paste(), m_pages, m_keys, m_hotKeys, QGuiApplication::clipboard()}, AudioCaptureFactory(),
            &pasteTestClockMs);
    }

    // Dictation was built on the tree and the paste object of m_boxes, so it goes before the boxes
    // are stopped.
    void cleanupTestCase()
    {
        m_dictation.reset();
        m_boxes.stop();
    }

    void theTextLandsAndTheClipboardComesBack()
    {
        focus(QStringLiteral("text"));
        putUsersClipboard();
        m_dictation->paste(QStringLiteral("Hello from dictation"));
        QVERIFY(QTest::qWaitFor([&] { return m_dictation->phase().is(PhaseKind::inserted); }, 5000));
        // Compares the whole content, so the field must still be empty when this test starts; it
        // has to stay ahead of the tests that add to "text".
        QCOMPARE(command(QStringLiteral("show text")), QStringLiteral("text=Hello from dictation"));
        // The caret the overlay would sit at was found inside the field's window.
        QVERIFY(m_dictation->anchor());
        QVERIFY(m_dictation->anchor()->y() >= 400);
        // Polled, because the clipboard may come back only after the phase has become inserted.
        QVERIFY(QTest::qWaitFor([] { return clipboardIsTheUsers(); }, 2000));
        m_dictation->openAccessibilitySettings();
    }

    // One row for each reason: a field that is refused, a focused element that is no text box, and
    // a text box that does not change on Ctrl+V.
    void wherePastingCannotLandTheCardSaysWhy_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("why");
        QTest::newRow("a password field") << "password" << "Copied · password boxes are not typed into — press Ctrl+V";
        QTest::newRow("a button") << "button" << "No text box was selected · click where it goes, then Ctrl+V";
        QTest::newRow("a field that ignores Ctrl+V") << "ignoring"
                                                     << "The app did not take it · click in the box, then Ctrl+V";
    }

    void wherePastingCannotLandTheCardSaysWhy()
    {
        QFETCH(QString, field);
        QFETCH(QString, why);
        focus(field);
        putUsersClipboard();
        m_dictation->paste(QStringLiteral("Card text"));
        QVERIFY(QTest::qWaitFor([&] { return m_dictation->phase().is(PhaseKind::copyCard); }, 5000));
        QCOMPARE(m_dictation->phase().why, why);
        // Nothing after the equals sign means that no text reached the field.
        QCOMPARE(command(QStringLiteral("show ") + field), field + QLatin1Char('='));
        // Half a second outlasts the 0.35 s after which an unconfirmed paste gives the clipboard
        // back. The text must still be there, since the card tells the user to press Ctrl+V.
        QTest::qWait(500);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Card text"));
        m_dictation->openAccessibilitySettings();
    }

    void withoutTheAccessibilityBusTheTextIsPastedUnconfirmed()
    {
        // GIVEN a desktop whose accessibility bus cannot be reached (which is logged once)
        QDBusConnection nowhere = QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/a11y"), "nowhere");
        // Only the Dictation below is blind; focus() still listens to the working tree of m_boxes.
        AtspiAccessibleTree blind(nowhere);
        RecordingDictationShell shell;
        FakeSettingsPages pages;
        Dictation dictation(shell, DictationDesktop{blind, m_boxes.paste(), pages, m_keys, m_hotKeys, QGuiApplication::clipboard()},
                            AudioCaptureFactory(), &pasteTestClockMs);
        focus(QStringLiteral("text"));
        command(QStringLiteral("show text"));
        putUsersClipboard();
        // WHEN a text arrives
        dictation.paste(QStringLiteral(" again"));
        // THEN it is pasted with nothing to confirm it, and the clipboard comes back after 0.35 s
        QVERIFY(QTest::qWaitFor([&] { return dictation.phase().is(PhaseKind::inserted); }, 2000));
        // Only the end is compared, as the field already holds text from the first test.
        QVERIFY(QTest::qWaitFor([&] { return command(QStringLiteral("show text")).endsWith(QStringLiteral(" again")); }, 2000));
        QVERIFY(QTest::qWaitFor([] { return clipboardIsTheUsers(); }, 2000));
        // AND something copied before that moment is kept instead
        dictation.paste(QStringLiteral(" once more"));
        // The dictated text must be on the clipboard before it is replaced, or the new copy would
        // come too early to test the restore.
        QVERIFY(QTest::qWaitFor([&] { return QGuiApplication::clipboard()->text() == QStringLiteral(" once more"); }, 2000));
        QGuiApplication::clipboard()->setText(QStringLiteral("copied meanwhile"));
        // Waits 300 ms past the moment of the restore, so that a wrong one would have happened by
        // the check below.
        QTest::qWait(DictationInsertion::kRestoreAfterUnconfirmedMs + 300);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("copied meanwhile"));
        QDBusConnection::disconnectFromBus(QStringLiteral("nowhere"));
    }

private:
    QString command(const QString &line) { return m_boxes.command(line); }

    // Gives the helper's field the focus and waits until the accessibility bus has told of it.
    void focus(const QString &field)
    {
        // The spy is set up before the command so that a report arriving while the command runs is
        // not missed.
        QSignalSpy reported(&m_boxes.tree(), &AtspiAccessibleTree::focusReported);
        QCOMPARE(command(QStringLiteral("focus ") + field), QStringLiteral("focused"));
        QVERIFY(QTest::qWaitFor([&] { return !reported.isEmpty(); }, 5000));
    }

    AccessibleTextBoxes m_boxes;
    RecordingDictationShell m_shell;
    FakeSettingsPages m_pages;
    FakeKeyWatch m_keys;
    FakeGlobalHotKeys m_hotKeys;
    // Declared last and so destroyed first, before the members it was built on, even if
    // cleanupTestCase() has not reset it.
    std::unique_ptr<Dictation> m_dictation;
};

// The tests use QGuiApplication::clipboard(), so they need the GUI application that this macro
// creates.
QTEST_MAIN(TestDictationPasteX11)
#include "tst_dictation_paste_x11.moc"
