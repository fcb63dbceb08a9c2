#include "host/dictation/desktop_clash_source.h"
#include "host/dictation/dictation.h"
#include "host/platform/fake_accessible_tree.h"
#include "host/platform/fake_desktop_facts.h"
#include "host/platform/fake_key_watch.h"
#include "host/platform/fake_settings_pages.h"
#include "host/platform/fake_synthetic_paste.h"
#include "host/platform/program_runner.h"
#include "host/platform/xcb_global_hot_keys.h"
#include "host/platform/xcb_keymap.h"
#include "preferences/preferences.h"
#include "private_x_server.h"
#include "recording_dictation_shell.h"
#include "xtest_keys.h"

#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>

using namespace corvella;
using namespace corvella::test;

namespace {

std::unique_ptr<PrivateXServer> &probeXServer()
{
    static std::unique_ptr<PrivateXServer> server;
    return server;
}

constexpr quint32 kProbeSpace = 0x20;
constexpr quint32 kProbeCtrlAlt = GlobalHotKeys::controlMask | GlobalHotKeys::altMask;

} // namespace

// The trial of the dictation shortcut on a real X server: a combination another client grabbed first is
// listed as taken, by no one this program can name.
class TestClashProbeX11 : public QObject
{
    Q_OBJECT

public:
    static void initMain() { probeXServer() = std::make_unique<PrivateXServer>("1024x768x24"); }

private slots:
    void initTestCase()
    {
        if (!probeXServer()->running())
            QSKIP(qPrintable(probeXServer()->reason()));
    }

    void aShortcutAnotherClientGrabbedIsListedAsTaken()
    {
        // GIVEN another X client that grabbed Ctrl+Alt+Space first
        xcb_connection_t *other = xcb_connect(nullptr, nullptr);
        QVERIFY(!xcb_connection_has_error(other));
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(other)).data->root;
        const unsigned char space = xcb_keymap::keyCodesOf(other, kProbeSpace).constFirst();
        xcb_generic_error_t *error = xcb_request_check(
            other, xcb_grab_key_checked(other, 1, root, kProbeCtrlAlt, space, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        QVERIFY(!error);
        // AND dictation by the shortcut, over this program's own connection
        RecordingDictationShell shell;
        FakeAccessibleTree tree;
        FakeSyntheticPaste paste;
        FakeSettingsPages pages;
        FakeKeyWatch keys;
        XcbGlobalHotKeys hotKeys(applicationX11Connection());
        Dictation dictation(shell, DictationDesktop{tree, paste, pages, keys, hotKeys, nullptr, true, nullptr}, {},
                            [] { return qint64(0); });
        QTemporaryDir dir;
        Preferences preferences(dir.filePath(QStringLiteral("host.ini")));
        FakeDesktopFacts facts;
        ProgramRunner runner;
        DesktopClashSource clashes(dictation, shell, DesktopClashSource::Desktop{facts, hotKeys, pages, runner, preferences, {}});
        dictation.setClashSource(&clashes);
        // WHEN the clashes are looked for
        clashes.refreshClashes(true);
        // THEN the shortcut is taken by an app that cannot be named, and this program holds nothing of the trial
        QCOMPARE(clashes.clashes().size(), 1);
        QCOMPARE(clashes.clashes()[0].id(), QStringLiteral("taken::49:6144"));
        QCOMPARE(clashes.clashTitle(clashes.clashes()[0]), QStringLiteral("Another app is using Ctrl+Alt+Space"));
        QVERIFY(!hotKeys.has(GlobalHotKeys::shortcutProbe));
        QCOMPARE(shell.methods(), QStringList{"dictationClashes"});
        // AND once the other client lets go, the shortcut is free
        xcb_disconnect(other);
        std::free(error);
        QTRY_VERIFY([&] {
            clashes.refreshClashes(true);
            return clashes.clashes().isEmpty();
        }());
        dictation.setClashSource(nullptr);
    }
};

QTEST_MAIN(TestClashProbeX11)
#include "tst_clash_probe_x11.moc"
