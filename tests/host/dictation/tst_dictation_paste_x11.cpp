#include "host/dictation/dictation.h"
#include "host/platform/atspi_accessible_tree.h"
#include "host/platform/fake_global_hot_keys.h"
#include "host/platform/fake_key_watch.h"
#include "host/platform/fake_settings_pages.h"
#include "host/platform/xtest_synthetic_paste.h"
#include "private_session_bus.h"
#include "private_x_server.h"
#include "recording_dictation_shell.h"
#include "text_boxes_process.h"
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

std::unique_ptr<PrivateXServer> &pasteXServer()
{
    static std::unique_ptr<PrivateXServer> server;
    return server;
}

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
        if (!PrivateSessionBus::available())
            QSKIP("dbus-daemon is not installed (scripts/install-deps.sh installs it)");
        QVERIFY(m_bus.start());
        m_session = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(m_bus.address(), "paste-session"));
        auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        QVERIFY(x11);
        m_paste = std::make_unique<XTestSyntheticPaste>(x11->connection());
        if (!m_paste->available())
            QSKIP("the X server has no XTest extension");
        // The accessibility bus is started by the session bus on first use (at-spi2-core's launcher).
        m_tree = std::make_unique<AtspiAccessibleTree>(*m_session);
        QSignalSpy ready(m_tree.get(), &AtspiAccessibleTree::ready);
        QVERIFY(ready.wait(10000));
        if (!m_tree->available())
            QSKIP("no accessibility bus (at-spi2-core is not installed; scripts/install-deps.sh installs it)");
        m_tree->follow();
        QVERIFY(m_helper.start(m_bus.address()));
        m_dictation = std::make_unique<Dictation>(
            m_shell, DictationDesktop{*m_tree, *m_paste, m_pages, m_keys, m_hotKeys, QGuiApplication::clipboard()}, AudioCaptureFactory(),
            &pasteTestClockMs);
    }

    void cleanupTestCase()
    {
        m_dictation.reset();
        m_helper.stop();
        m_tree.reset();
        m_session.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("paste-session"));
    }

    void theTextLandsAndTheClipboardComesBack()
    {
        focus(QStringLiteral("text"));
        putUsersClipboard();
        m_dictation->paste(QStringLiteral("Hello from dictation"));
        QVERIFY(QTest::qWaitFor([&] { return m_dictation->phase().is(PhaseKind::inserted); }, 5000));
        QCOMPARE(command(QStringLiteral("show text")), QStringLiteral("text=Hello from dictation"));
        // The caret the overlay would sit at was found inside the field's window.
        QVERIFY(m_dictation->anchor());
        QVERIFY(m_dictation->anchor()->y() >= 400);
        QVERIFY(QTest::qWaitFor([] { return clipboardIsTheUsers(); }, 2000));
        m_dictation->openAccessibilitySettings();
    }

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
        QCOMPARE(command(QStringLiteral("show ") + field), field + QLatin1Char('='));
        QTest::qWait(500);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Card text"));
        m_dictation->openAccessibilitySettings();
    }

    void withoutTheAccessibilityBusTheTextIsPastedUnconfirmed()
    {
        // GIVEN a desktop whose accessibility bus cannot be reached (which is logged once)
        QDBusConnection nowhere = QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/a11y"), "nowhere");
        AtspiAccessibleTree blind(nowhere);
        RecordingDictationShell shell;
        FakeSettingsPages pages;
        Dictation dictation(shell, DictationDesktop{blind, *m_paste, pages, m_keys, m_hotKeys, QGuiApplication::clipboard()},
                            AudioCaptureFactory(), &pasteTestClockMs);
        focus(QStringLiteral("text"));
        command(QStringLiteral("show text"));
        putUsersClipboard();
        // WHEN a text arrives
        dictation.paste(QStringLiteral(" again"));
        // THEN it is pasted with nothing to confirm it, and the clipboard comes back after 0.35 s
        QVERIFY(QTest::qWaitFor([&] { return dictation.phase().is(PhaseKind::inserted); }, 2000));
        QVERIFY(QTest::qWaitFor([&] { return command(QStringLiteral("show text")).endsWith(QStringLiteral(" again")); }, 2000));
        QVERIFY(QTest::qWaitFor([] { return clipboardIsTheUsers(); }, 2000));
        // AND something copied before that moment is kept instead
        dictation.paste(QStringLiteral(" once more"));
        QVERIFY(QTest::qWaitFor([&] { return QGuiApplication::clipboard()->text() == QStringLiteral(" once more"); }, 2000));
        QGuiApplication::clipboard()->setText(QStringLiteral("copied meanwhile"));
        QTest::qWait(DictationInsertion::kRestoreAfterUnconfirmedMs + 300);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("copied meanwhile"));
        QDBusConnection::disconnectFromBus(QStringLiteral("nowhere"));
    }

private:
    QString command(const QString &line) { return m_helper.command(line); }

    // Gives the helper's field the focus and waits until the accessibility bus has told of it.
    void focus(const QString &field)
    {
        QSignalSpy reported(m_tree.get(), &AtspiAccessibleTree::focusReported);
        QCOMPARE(command(QStringLiteral("focus ") + field), QStringLiteral("focused"));
        QVERIFY(QTest::qWaitFor([&] { return !reported.isEmpty(); }, 5000));
    }

    PrivateSessionBus m_bus;
    std::unique_ptr<QDBusConnection> m_session;
    std::unique_ptr<XTestSyntheticPaste> m_paste;
    std::unique_ptr<AtspiAccessibleTree> m_tree;
    TextBoxesProcess m_helper;
    RecordingDictationShell m_shell;
    FakeSettingsPages m_pages;
    FakeKeyWatch m_keys;
    FakeGlobalHotKeys m_hotKeys;
    std::unique_ptr<Dictation> m_dictation;
};

QTEST_MAIN(TestDictationPasteX11)
#include "tst_dictation_paste_x11.moc"
