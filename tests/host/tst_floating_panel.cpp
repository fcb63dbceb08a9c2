/*
 * Shows FloatingPanel windows on a private X server and checks focus, window states and position.
 * initMain() starts the server before the application object exists, and initTestCase() skips the
 * whole run if it is not up, then writes the small QML view that the tests load into their panels.
 * Focus and window properties are asked of the server over Qt's own xcb connection, so the checks
 * rest on what other programs would see and not only on Qt's idea of it.
 */
#include "host/platform/floating_panel.h"
#include "private_x_server.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace corvella;
using namespace corvella::test;

namespace {

// The server sits in a static inside a function, so the static initMain() can fill it and it lives
// until the program ends, after the application object is gone.
std::unique_ptr<PrivateXServer> &panelXServer()
{
    static std::unique_ptr<PrivateXServer> server;
    return server;
}

xcb_connection_t *panelTestConnection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_atom_t panelTestAtom(const char *name)
{
    // The 0 is only_if_exists: an unknown name is made on the server, so XCB_ATOM_NONE comes back
    // only when the request itself fails.
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        panelTestConnection(), xcb_intern_atom(panelTestConnection(), 0, uint16_t(qstrlen(name)), name), nullptr);
    xcb_atom_t atom = XCB_ATOM_NONE;
    if (reply)
        atom = reply->atom;
    free(reply);
    return atom;
}

// The 32-bit values of a window property as the X server holds them.
std::vector<uint32_t> propertyValues(QWindow &window, const char *name)
{
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        panelTestConnection(),
        xcb_get_property(panelTestConnection(), 0, xcb_window_t(window.winId()), panelTestAtom(name), XCB_ATOM_ANY, 0, 64),
        nullptr);
    std::vector<uint32_t> values;
    // A property that is not set has format 0 and gives an empty list, as a failed request does.
    if (reply && reply->format == 32) {
        const auto *held = static_cast<const uint32_t *>(xcb_get_property_value(reply));
        // The length is in bytes and the values are 32 bits wide, hence the division: two atoms
        // are 8 bytes and give 2 values.
        values.assign(held, held + xcb_get_property_value_length(reply) / 4);
    }
    free(reply);
    return values;
}

xcb_window_t inputFocus()
{
    xcb_get_input_focus_reply_t *reply =
        xcb_get_input_focus_reply(panelTestConnection(), xcb_get_input_focus(panelTestConnection()), nullptr);
    xcb_window_t focus = XCB_WINDOW_NONE;
    if (reply)
        focus = reply->focus;
    free(reply);
    return focus;
}

} // namespace

// The floating windows on a real X server: above the others on every workspace, where the host puts them, and
// never taking the focus from the program being typed into.
class TestFloatingPanel : public QObject
{
    Q_OBJECT

public:
    static void initMain() { panelXServer() = std::make_unique<PrivateXServer>("1024x768x24"); }

private slots:
    void initTestCase()
    {
        if (!panelXServer()->running())
            QSKIP(qPrintable(panelXServer()->reason()));
        QVERIFY(m_folder.isValid());
        QFile view(m_folder.filePath(QStringLiteral("Card.qml")));
        QVERIFY(view.open(QIODevice::WriteOnly));
        view.write("import QtQuick\nRectangle { objectName: \"card\"; color: \"teal\"; radius: 12 }\n");
    }

    void theFocusStaysWithTheWindowBeingTypedInto()
    {
        QWindow typedInto;
        typedInto.setGeometry(100, 100, 300, 200);
        typedInto.show();
        QVERIFY(QTest::qWaitForWindowExposed(&typedInto));
        typedInto.requestActivate();
        QVERIFY(QTest::qWaitFor([&] { return inputFocus() == xcb_window_t(typedInto.winId()); }, 3000));

        FloatingPanel panel(m_engine, QSize(420, 190));
        panel.setSource(QUrl::fromLocalFile(m_folder.filePath(QStringLiteral("Card.qml"))));
        panel.moveTo(QPoint(300, 500));
        panel.present();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // Gives a focus change caused by the panel time to reach the server; without the wait the
        // next check could pass too early.
        QTest::qWait(100);
        QCOMPARE(inputFocus(), xcb_window_t(typedInto.winId()));
        QVERIFY(QGuiApplication::focusWindow() != &panel);
        QVERIFY(panel.flags().testFlag(Qt::WindowDoesNotAcceptFocus));
        QCOMPARE(panel.position(), QPoint(300, 500));
        // The view fills the panel.
        QCOMPARE(panel.rootObject()->size(), QSizeF(420, 190));
    }

    void itIsAboveTheOthersOnEveryWorkspaceAfterEveryShow()
    {
        FloatingPanel panel(m_engine, QSize(720, 64));
        panel.setSource(QUrl::fromLocalFile(m_folder.filePath(QStringLiteral("Card.qml"))));
        const uint32_t sticky = panelTestAtom("_NET_WM_STATE_STICKY");
        const uint32_t above = panelTestAtom("_NET_WM_STATE_ABOVE");
        // Twice, since states set for the first show alone could be missing after hide() and a
        // second present().
        for (int show = 0; show < 2; ++show) {
            panel.present();
            QVERIFY(QTest::qWaitForWindowExposed(&panel));
            const std::vector<uint32_t> states = propertyValues(panel, "_NET_WM_STATE");
            // Exactly one: a second show that added the atom again would give 2.
            QCOMPARE(std::count(states.begin(), states.end(), sticky), 1);
            QCOMPARE(std::count(states.begin(), states.end(), above), 1);
            // 0xFFFFFFFF is the value the window manager specification gives for all desktops.
            QCOMPARE(propertyValues(panel, "_NET_WM_DESKTOP"), std::vector<uint32_t>{0xFFFFFFFF});
            panel.hide();
            QTRY_VERIFY(!panel.isExposed());
        }
    }

    void presentingAShownPanelLeavesItAsItIs()
    {
        FloatingPanel panel(m_engine, QSize(360, 120));
        panel.setSource(QUrl::fromLocalFile(m_folder.filePath(QStringLiteral("Card.qml"))));
        panel.moveTo(QPoint(40, 40));
        panel.present();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // Moved while shown, so that a second present() which put it back at 40,40 would be seen.
        panel.moveTo(QPoint(60, 80));
        panel.present();
        QTRY_COMPARE(panel.position(), QPoint(60, 80));
        QVERIFY(panel.isVisible());
    }

private:
    QTemporaryDir m_folder;
    QQmlEngine m_engine;
};

QTEST_MAIN(TestFloatingPanel)
#include "tst_floating_panel.moc"
