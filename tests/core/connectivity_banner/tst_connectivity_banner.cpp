/*
 * Drives the banner controller with a fake clock, so delays of seconds are checked to the
 * millisecond without waiting. A scenario is a list of steps: status changes and taps on the close
 * mark go to the controller, waits advance the clock, and expectations compare a short text built
 * from the controller's state. The collapsed flag lives in a separate notifier that the test and
 * the controller share, so a tap on the icon is played by changing the notifier. The remaining
 * tests cover the starting status, visibility and the timers left at destruction.
 */
#include "core/connectivity_banner/connectivity_banner_controller.h"
#include "core/network/connectivity_providers.h"
#include "fake_timers.h"

#include <QtTest>

using namespace corvella;
using namespace std::chrono_literals;

namespace {

// One step of a scenario: a new status, time passing, a tap on the close mark, the app bar's icon bringing
// the card back, or a check of what shows ("none", "offline", "blocked", "back", each with "+collapsed").
struct Step
{
    // The kind decides which other field is read: network for status, by for wait, shows for
    // expect. The two taps use none of them.
    enum Kind { status, wait, dismiss, iconTap, expect } kind;
    NetworkStatus network = NetworkStatus::online;
    std::chrono::milliseconds by{0};
    QString shows;
};

// These helpers fill Step by position, so the order of its fields must not change without them.
Step to(NetworkStatus s) { return {Step::status, s}; }
Step after(std::chrono::milliseconds by) { return {Step::wait, NetworkStatus::online, by}; }
Step shows(const QString &what) { return {Step::expect, NetworkStatus::online, 0ms, what}; }
const Step tapClose{Step::dismiss};
const Step tapIcon{Step::iconTap};

QString describe(const ConnectivityBannerController &banner, bool collapsed)
{
    // Back online is asked first, then blocked, then offline; the first that holds names the card.
    QString what = banner.showingBackOnline() ? QStringLiteral("back")
        : banner.showingBlocked()             ? QStringLiteral("blocked")
        : banner.showingOffline()             ? QStringLiteral("offline")
                                              : QStringLiteral("none");
    if (collapsed)
        what += QStringLiteral("+collapsed");
    return what;
}

} // namespace

Q_DECLARE_METATYPE(QList<Step>)

class TestConnectivityBanner : public QObject
{
    Q_OBJECT
private slots:
    void timerSequences_data()
    {
        const auto offline = NetworkStatus::offline;
        const auto blocked = NetworkStatus::blocked;
        const auto online = NetworkStatus::online;
        QTest::addColumn<QList<Step>>("steps");
        // The wait ends 1 ms short of the 1.2 s delay. As no card was shown, there is no outage to
        // report as over.
        QTest::newRow("short outage shows nothing, not even back online")
            << QList<Step>{to(offline), after(1199ms), shows("none"), to(online), shows("none"), after(3s), shows("none")};
        QTest::newRow("offline shows after 1.2 s and collapses 5 s later")
            << QList<Step>{to(offline), after(1200ms), shows("offline"), after(4999ms), shows("offline"), after(1ms),
                   shows("offline+collapsed")};
        QTest::newRow("blocked shows at once")
            << QList<Step>{to(blocked), shows("blocked"), after(5s), shows("blocked+collapsed")};
        // Offline arrives at 1000 ms and takes over at 2200 ms. Its 5 s count from there: the card
        // is still open at 7199 ms and collapses at 7200 ms, although blocked alone would have
        // collapsed at 5000 ms.
        QTest::newRow("blocked stays 1.2 s before offline replaces it")
            << QList<Step>{to(blocked), after(1s), to(offline), after(1199ms), shows("blocked"), after(1ms), shows("offline"),
                   after(4999ms), shows("offline"), after(1ms), shows("offline+collapsed")};
        QTest::newRow("back online for 2 s after a card, even a collapsed one")
            << QList<Step>{to(blocked), after(6s), shows("blocked+collapsed"), to(online), shows("back"), after(1999ms), shows("back"),
                   after(1ms), shows("none")};
        // Closed and reopened at 1000 ms, the card must stay open until 5999 ms and collapse at
        // 6000 ms. The first collapse was due at 5000 ms, so if it were still pending the check at
        // 5999 ms would fail.
        QTest::newRow("close mark collapses at once and the pending collapse stays quiet")
            << QList<Step>{to(blocked), after(1s), tapClose, shows("blocked+collapsed"), tapIcon, shows("blocked"), after(4999ms),
                   shows("blocked"), after(1ms), shows("blocked+collapsed")};
        // The card opens at 1.2 s and collapses at 6.2 s, so it is closed at 7 s. The tap then
        // holds it open until 12 s.
        QTest::newRow("icon tap brings the card back for another 5 s")
            << QList<Step>{to(offline), after(7s), shows("offline+collapsed"), tapIcon, shows("offline"), after(5s),
                   shows("offline+collapsed")};
        QTest::newRow("returning online clears the collapsed flag for the next problem")
            << QList<Step>{to(blocked), after(5s), to(online), shows("back"), to(blocked), shows("blocked")};
        // At 500 ms the blocked card is still up, because offline has not yet replaced it, so
        // there is a shown problem to follow with "back".
        QTest::newRow("offline cut short by online before 1.2 s after blocked still says back online")
            << QList<Step>{to(blocked), to(offline), after(500ms), to(online), shows("back"), after(2s), shows("none")};
    }
    void timerSequences()
    {
        QFETCH(QList<Step>, steps);
        FakeTimers clock;
        OfflineBannerCollapsedNotifier collapsed;
        ConnectivityBannerController banner(collapsed, NetworkStatus::online, clock.factory());
        // Counts steps from 1, so a failure message can name the step within its row.
        int at = 0;
        for (const Step &step : steps) {
            ++at;
            switch (step.kind) {
            case Step::status: banner.setStatus(step.network); break;
            case Step::wait: clock.advance(step.by); break;
            case Step::dismiss: banner.dismiss(); break;
            // The tap goes past the controller, which has to notice the change in the notifier and
            // start a new 5 s collapse.
            case Step::iconTap: collapsed.setCollapsed(false); break;
            case Step::expect:
                // The flag is left out while back online shows, so rows expect a plain "back"
                // there.
                QVERIFY2(describe(banner, collapsed.collapsed() && !banner.showingBackOnline()) == step.shows,
                    qPrintable(QStringLiteral("step %1: %2 instead of %3")
                                   .arg(at)
                                   .arg(describe(banner, collapsed.collapsed() && !banner.showingBackOnline()), step.shows)));
                break;
            }
        }
    }

    void statusPresentAtBuildStartsNothing()
    {
        FakeTimers clock;
        OfflineBannerCollapsedNotifier collapsed;
        // The status given at construction is the baseline. Setting the same one again is no
        // change, so no timer starts and no card appears even after 10 s.
        ConnectivityBannerController banner(collapsed, NetworkStatus::offline, clock.factory());
        banner.setStatus(NetworkStatus::offline);
        clock.advance(10s);
        QVERIFY(!banner.visible());
        QCOMPARE(clock.pending(), size_t(0));
    }

    void expandedAndVisible()
    {
        FakeTimers clock;
        OfflineBannerCollapsedNotifier collapsed;
        ConnectivityBannerController banner(collapsed, NetworkStatus::online, clock.factory());
        banner.setStatus(NetworkStatus::blocked);
        QVERIFY(banner.expanded() && banner.visible());
        banner.dismiss();
        QVERIFY(!banner.expanded() && !banner.visible());
        // The pending auto-collapse is gone.
        QCOMPARE(clock.pending(), size_t(0));
        banner.setStatus(NetworkStatus::online);
        // "Back online" ignores the collapsed flag and has no close mark.
        QVERIFY(!banner.expanded() && banner.visible());
        QCOMPARE(banner.accent(), QColor::fromRgba(0xFF10B981));
    }

    void disposalCancelsEveryTimer()
    {
        FakeTimers clock;
        OfflineBannerCollapsedNotifier collapsed;
        {
            // The inner scope destroys the controller while its timers are still waiting. The
            // clock and the notifier are declared outside it, so they outlive the controller and
            // can be checked afterwards.
            ConnectivityBannerController banner(collapsed, NetworkStatus::online, clock.factory());
            banner.setStatus(NetworkStatus::blocked);
            banner.setStatus(NetworkStatus::offline);
        }
        QCOMPARE(clock.pending(), size_t(0));
        // Runs past both the 1.2 s and the 5 s delay; a callback that survived would set the
        // collapsed flag by now.
        clock.advance(10s);
        QVERIFY(!collapsed.collapsed());
    }
};

QTEST_GUILESS_MAIN(TestConnectivityBanner)
#include "tst_connectivity_banner.moc"
