#include "host/platform/xcb_global_hot_keys.h"
#include "private_x_server.h"
#include "xtest_keys.h"

#include <QSignalSpy>

#include <cstdlib>

using namespace corvella;
using namespace corvella::test;

namespace {

std::unique_ptr<PrivateXServer> &hotKeysXServer()
{
    static std::unique_ptr<PrivateXServer> server;
    return server;
}

xcb_connection_t *ownConnection()
{
    return applicationX11Connection();
}

constexpr quint32 kSpace = 0x20;
constexpr quint32 kControlL = 0xffe3;
constexpr quint32 kAltL = 0xffe9;
constexpr quint32 ctrlAlt = GlobalHotKeys::controlMask | GlobalHotKeys::altMask;

} // namespace

// Hot keys as key grabs on a real X server: a press reaches this program, and a combination another program
// grabbed first cannot be had.
class TestXcbGlobalHotKeys : public QObject
{
    Q_OBJECT

public:
    static void initMain() { hotKeysXServer() = std::make_unique<PrivateXServer>("1024x768x24"); }

private slots:
    void initTestCase()
    {
        if (!hotKeysXServer()->running())
            QSKIP(qPrintable(hotKeysXServer()->reason()));
    }

    void ctrlAltSpaceReachesTheProgram()
    {
        XcbGlobalHotKeys hotKeys(ownConnection());
        QVERIFY(hotKeys.add(GlobalHotKeys::dictationShortcut, kSpace, ctrlAlt));
        QSignalSpy pressed(&hotKeys, &GlobalHotKeys::pressed);
        sendKey(kControlL, true);
        sendKey(kAltL, true);
        sendKey(kSpace, true);
        sendKey(kSpace, false);
        sendKey(kAltL, false);
        sendKey(kControlL, false);
        QVERIFY(QTest::qWaitFor([&] { return pressed.size() == 1; }, 3000));
        QCOMPARE(pressed[0][0].toInt(), int(GlobalHotKeys::dictationShortcut));
        // Space alone is not the combination
        sendKey(kSpace, true);
        sendKey(kSpace, false);
        QTest::qWait(200);
        QCOMPARE(pressed.size(), 1);
        hotKeys.remove(GlobalHotKeys::dictationShortcut);
        QVERIFY(!hotKeys.has(GlobalHotKeys::dictationShortcut));
    }

    void aCombinationAnotherProgramGrabbedIsTaken()
    {
        // GIVEN another X client that grabbed Ctrl+Alt+Space first
        xcb_connection_t *other = xcb_connect(nullptr, nullptr);
        QVERIFY(!xcb_connection_has_error(other));
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(other)).data->root;
        const unsigned char space = xcb_keymap::keyCodesOf(other, kSpace).constFirst();
        xcb_generic_error_t *error = xcb_request_check(
            other, xcb_grab_key_checked(other, 1, root, ctrlAlt, space, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        QVERIFY(!error);
        // THEN this program cannot have it, and keeps nothing of the attempt
        XcbGlobalHotKeys hotKeys(ownConnection());
        QVERIFY(!hotKeys.add(GlobalHotKeys::dictationShortcut, kSpace, ctrlAlt));
        QVERIFY(!hotKeys.has(GlobalHotKeys::dictationShortcut));
        // AND another combination is still free
        QVERIFY(hotKeys.add(GlobalHotKeys::dictationShortcut, 0x64, ctrlAlt));
        xcb_disconnect(other);
        std::free(error);
    }
};

QTEST_MAIN(TestXcbGlobalHotKeys)
#include "tst_xcb_global_hot_keys.moc"
