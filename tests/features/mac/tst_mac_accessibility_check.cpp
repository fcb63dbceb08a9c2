/*
 * Runs MacAccessibilityCheck against a fake host and checks the order in which
 * MacPermissionLook::trailing picks what to show. After start() the check keeps asking the shell
 * channel for macSettings until an answer holds postEvents as a boolean true. It then counts as
 * done, stops asking and, after a short delay, emits closeRequested. The tests steer it by
 * changing the host's settings or scripting its answers, and measure progress by counting the
 * recorded macSettings calls.
 */
#include "fake_host_channels.h"
#include "features/mac/qml/mac_accessibility_check.h"
#include "features/mac/qml/mac_permission_look.h"

#include <QSignalSpy>
#include <QTest>

using namespace corvella;
using namespace std::chrono_literals;

namespace {

// Keeps the real-time waits short. The 80 ms close delay is longer than the 30 ms tick, which
// leaves a test time to see done() already true while closeRequested has yet to come.
MacAccessibilityCheck::Timings quickChecks()
{
    MacAccessibilityCheck::Timings timings;
    timings.tick = 30ms;
    timings.closeAfterDone = 80ms;
    return timings;
}

// The number of macSettings calls recorded so far, which the tests use as the number of checks
// made.
int settingsAsked(const test::FakeHostChannels &host)
{
    return int(host.methodsOn(HostChannels::shell).count(QStringLiteral("macSettings")));
}

} // namespace

class TestMacAccessibilityCheck : public QObject
{
    Q_OBJECT

private slots:
    // Each row clears the flag that won in the row before, so the table pins the precedence: own
    // view, then allowed, then busy, then the button.
    void rowTrailingPart_data()
    {
        QTest::addColumn<bool>("own");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<int>("shown");
        QTest::newRow("the owner's view over allowed and busy") << true << true << true << int(MacPermissionLook::Custom);
        QTest::newRow("allowed while busy") << false << true << true << int(MacPermissionLook::Allowed);
        QTest::newRow("busy") << false << false << true << int(MacPermissionLook::Busy);
        QTest::newRow("the button") << false << false << false << int(MacPermissionLook::Action);
    }
    void rowTrailingPart()
    {
        QFETCH(bool, own);
        QFETCH(bool, allowed);
        QFETCH(bool, busy);
        QFETCH(int, shown);
        QCOMPARE(MacPermissionLook::trailing(own, allowed, busy), shown);
    }

    void thePermissionSeenOnTheThirdCheckClosesTheGuideOnce()
    {
        // GIVEN a host that says no to the first two checks
        test::FakeHostChannels host;
        host.settings.insert(QStringLiteral("postEvents"), false);
        MacAccessibilityCheck check(host.appEnd(HostChannels::shell), quickChecks());
        QSignalSpy close(&check, &MacAccessibilityCheck::closeRequested);
        check.start();
        // A second ask shows that a "no" does not end the checks.
        QTRY_VERIFY(settingsAsked(host) >= 2);
        QVERIFY(!check.done());
        // WHEN the user allows it
        host.settings.insert(QStringLiteral("postEvents"), true);
        // THEN the next answer makes it done, the checks stop and the guide is asked to close once
        QTRY_VERIFY(check.done());
        QVERIFY(!check.checking());
        // Taken as soon as the check is done, so that the comparison at the end catches an ask
        // made afterwards.
        const int asked = settingsAsked(host);
        QVERIFY(close.isEmpty());
        QTRY_COMPARE(close.size(), 1);
        // Longer than three ticks of 30 ms and than the 80 ms close delay, so a further check or a
        // second close would have shown by now.
        QTest::qWait(100);
        QCOMPARE(close.size(), 1);
        QCOMPARE(settingsAsked(host), asked);
    }

    void answersThatSayNothingAreIgnored_data()
    {
        QTest::addColumn<QVariant>("answer");
        QTest::newRow("null") << QVariant();
        QTest::newRow("not a map") << QVariant(true);
        QTest::newRow("no postEvents") << QVariant(QVariantMap{{"mic", "granted"}});
        // QVariant would convert both the text "true" and the number 1 to true, so these two rows
        // fail if the check converts the value instead of requiring a real boolean.
        QTest::newRow("postEvents as text") << QVariant(QVariantMap{{"postEvents", "true"}});
        QTest::newRow("postEvents as a number") << QVariant(QVariantMap{{"postEvents", 1}});
    }
    void answersThatSayNothingAreIgnored()
    {
        QFETCH(QVariant, answer);
        test::FakeHostChannels host;
        // Scripted answers are keyed by channel name, a space and the method name.
        host.scripted.insert(HostChannels::shell + QStringLiteral(" macSettings"), [answer](const QVariant &) { return answer; });
        MacAccessibilityCheck check(host.appEnd(HostChannels::shell), quickChecks());
        check.start();
        QTRY_VERIFY(settingsAsked(host) >= 3);
        QVERIFY(!check.done());
        QVERIFY(check.checking());
    }

    void checksStopWithTheGuideAndLateAnswersAreIgnored()
    {
        // GIVEN a host that allows it, but whose answer comes after "Not now" closed the guide
        test::FakeHostChannels host;
        MacAccessibilityCheck check(host.appEnd(HostChannels::shell), quickChecks());
        // stop() runs while the ask is being handled, so the granting answer reaches a check that
        // has already stopped. The lambda holds check by reference, which is why check is built
        // first.
        host.scripted.insert(HostChannels::shell + QStringLiteral(" macSettings"), [&check](const QVariant &) {
            check.stop();
            return QVariant(QVariantMap{{"postEvents", true}});
        });
        QSignalSpy close(&check, &MacAccessibilityCheck::closeRequested);
        check.start();
        QTRY_COMPARE(settingsAsked(host), 1);
        // Five ticks of 30 ms, and more than one tick plus the 80 ms close delay, so a new ask or
        // a late close would show.
        QTest::qWait(150);
        // THEN the answer changes nothing and nothing more is asked
        QCOMPARE(settingsAsked(host), 1);
        QVERIFY(!check.done());
        QVERIFY(!check.checking());
        QVERIFY(close.isEmpty());
        // and a stopped check does not start again
        check.start();
        QVERIFY(!check.checking());
    }

    void openSettingsAndRestartReachTheHost()
    {
        test::FakeHostChannels host;
        host.scripted.insert(HostChannels::shell + QStringLiteral(" restartApp"), [](const QVariant &) { return QVariant(); });
        MacAccessibilityCheck check(host.appEnd(HostChannels::shell), quickChecks());
        check.openSettings();
        check.restartApp();
        // Exactly two calls: without start() neither action sets off a macSettings check.
        QTRY_COMPARE(host.calls.size(), 2);
        QCOMPARE(host.calls.at(0).method, QStringLiteral("openPrivacy"));
        QCOMPARE(host.calls.at(0).argument.toMap().value("pane").toString(), QStringLiteral("accessibility"));
        QCOMPARE(host.calls.at(1).method, QStringLiteral("restartApp"));
        QVERIFY(!check.done());
    }
};

QTEST_GUILESS_MAIN(TestMacAccessibilityCheck)
#include "tst_mac_accessibility_check.moc"
