/*
 * Drives XInputKeyWatch with XTest key events on a private X server and counts its signals with
 * QSignalSpy. The watch is handed the same X connection the keys are injected through. Events
 * arrive some time after a key is sent, so the steps wait for a spy's count before they check it.
 */
#include "host/platform/xinput_key_watch.h"
#include "private_x_server.h"
#include "xtest_keys.h"

#include <QSignalSpy>

using namespace corvella;
using namespace corvella::test;

namespace {

std::unique_ptr<PrivateXServer> &keyWatchXServer()
{
    static std::unique_ptr<PrivateXServer> server;
    return server;
}

xcb_connection_t *connection()
{
    return applicationX11Connection();
}

void tap(unsigned int keysym)
{
    sendKey(keysym, true);
    sendKey(keysym, false);
}

constexpr unsigned int kRightAlt = 0xffea;
constexpr unsigned int kControl = 0xffe3;
constexpr unsigned int kLeftAlt = 0xffe9;

// A message handler is a plain function pointer and can capture nothing, so it finds the test's
// local list through this static pointer.
QStringList *&logged()
{
    static QStringList *lines = nullptr;
    return lines;
}

} // namespace

// The dictation key, Esc and the re-paste chord seen on a real X server, every other key only as "another".
class TestXInputKeyWatch : public QObject
{
    Q_OBJECT

public:
    // QTEST_MAIN calls this before it creates the application object, so the server is started
    // before Qt connects to a display.
    static void initMain() { keyWatchXServer() = std::make_unique<PrivateXServer>("1024x768x24"); }

private slots:
    void initTestCase()
    {
        if (!keyWatchXServer()->running())
            QSKIP(qPrintable(keyWatchXServer()->reason()));
    }

    void theWatchedKeysAndNothingMore()
    {
        XInputKeyWatch watch(connection());
        QVERIFY(watch.start(kRightAlt));
        QSignalSpy dictationKey(&watch, &KeyWatch::dictationKeyChanged);
        QSignalSpy escape(&watch, &KeyWatch::escapePressed);
        QSignalSpy repaste(&watch, &KeyWatch::repastePressed);
        QSignalSpy other(&watch, &KeyWatch::otherKeyPressed);
        // GIVEN Right Alt pressed and released
        sendKey(kRightAlt, true);
        QVERIFY(QTest::qWaitFor([&] { return dictationKey.size() == 1; }, 3000));
        sendKey(kRightAlt, false);
        QVERIFY(QTest::qWaitFor([&] { return dictationKey.size() == 2; }, 3000));
        QCOMPARE(dictationKey[0][0].toBool(), true);
        QCOMPARE(dictationKey[1][0].toBool(), false);
        // AND Esc, then Ctrl+Alt+V
        tap(0xff1b);
        sendKey(kControl, true);
        sendKey(kLeftAlt, true);
        tap(0x76);
        sendKey(kLeftAlt, false);
        sendKey(kControl, false);
        QVERIFY(QTest::qWaitFor([&] { return escape.size() == 1 && repaste.size() == 1; }, 3000));
        // AND 500 letters typed: each is only "another key", and nothing is logged
        QStringList lines;
        logged() = &lines;
        const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &line) {
            logged()->append(line);
        });
        // The keysyms run from 0x61 to 0x7a and round again, ending on 0x66 for i = 499. 0x76
        // comes up 19 times without Ctrl and Alt, so the unchanged re-paste count below also shows
        // that the chord needs its modifiers.
        for (int i = 0; i < 500; ++i)
            tap(0x61 + unsigned(i % 26));
        const bool allSeen = QTest::qWaitFor([&] { return other.size() == 500; }, 10000);
        // Put back before the checks: a failing QVERIFY2 returns at once and would leave a handler
        // that writes to a list already gone.
        qInstallMessageHandler(previous);
        logged() = nullptr;
        QVERIFY2(allSeen, qPrintable(QString::number(other.size())));
        QVERIFY2(lines.isEmpty(), qPrintable(lines.join('\n')));
        QCOMPARE(dictationKey.size(), 2);
        QCOMPARE(escape.size(), 1);
        QCOMPARE(repaste.size(), 1);
        // AND once stopped it sees nothing
        watch.stop();
        tap(0x61);
        // No signal can be awaited here, so a fixed pause gives a stray event time to raise the
        // count to 501.
        QTest::qWait(200);
        QCOMPARE(other.size(), 500);
    }

    void aKeyTheKeyboardLacksCannotBeWatched()
    {
        XInputKeyWatch watch(connection());
        // An Fn key that this keyboard does not report.
        QVERIFY(!watch.start(0x100811d0));
        QVERIFY(!watch.watching());
    }
};

QTEST_MAIN(TestXInputKeyWatch)
#include "tst_xinput_key_watch.moc"
