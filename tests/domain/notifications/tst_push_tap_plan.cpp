/*
 * Checks a table of decisions for a tapped push: from the navigation state and an optional link,
 * planPushTap returns what to open and whether the notification becomes read. Each row of the data
 * method is one run of the test method, which makes a single call and compares both results. In
 * the table, a tap leaves the notification unread only when its link is a tab-like place and
 * canPop is true.
 */
#include "domain/notifications/push_tap_plan.h"
#include "optional_text_metatype.h"

#include <QTest>

using namespace corvella;

// QTest carries column values in a QVariant, which needs this type registered. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(corvella::PushTapAction)

// What a tapped push of the feed opens, and whether it counts as reading it.
class TestPushTapPlan : public QObject
{
    Q_OBJECT

private slots:
    // The values of a row are matched to the columns by position, so a new column must be added at
    // the same place in every row.
    void planFollowsTheTable_data()
    {
        QTest::addColumn<bool>("hubIsTab");
        QTest::addColumn<bool>("canPop");
        QTest::addColumn<std::optional<QString>>("link");
        QTest::addColumn<bool>("onFeed");
        QTest::addColumn<PushTapAction>("action");
        QTest::addColumn<bool>("markRead");
        using A = PushTapAction;
        const std::optional<QString> none;
        QTest::newRow("no link, feed on top: only marks read") << false << true << none << true << A::none << true;
        QTest::newRow("no link elsewhere: the feed") << false << false << none << false << A::openFeed << true;
        QTest::newRow("a blank link counts as none") << false << false << std::optional<QString>("  ") << false << A::openFeed << true;
        // The same /notes link gives three results: with canPop false it opens, with canPop true
        // it falls back to the feed, and if the feed is already on top nothing opens. The last two
        // stay unread, since the user never reached the linked place.
        QTest::newRow("a tab at a tab's root: the tab") << false << false << std::optional<QString>("/notes") << false << A::openLink << true;
        QTest::newRow("a tab deeper, feed on top: nothing") << false << true << std::optional<QString>("/notes") << true << A::none << false;
        QTest::newRow("a tab deeper: the feed, unread") << false << true << std::optional<QString>("/notes") << false << A::openFeed << false;
        QTest::newRow("the to-do view deeper") << false << true << std::optional<QString>("/todo") << false << A::openFeed << false;
        QTest::newRow("what's new deeper") << false << true << std::optional<QString>("/whats-new") << false << A::openFeed << false;
        // Only a final letter and an id separate this link from the /notes tab, yet it opens even
        // with canPop true.
        QTest::newRow("a note opens from anywhere") << false << true << std::optional<QString>("/note/n1") << false << A::openLink << true;
        QTest::newRow("a note from the feed") << false << true << std::optional<QString>("/note/n1") << true << A::openLink << true;
        QTest::newRow("an outside address") << false << true << std::optional<QString>("https://example.com") << false << A::openLink << true;
        // hubIsTab decides how /learn is treated: as a tab it falls back to the feed here, as a
        // page it opens and counts as read.
        QTest::newRow("the hub, both switches on: tab-like") << true << true << std::optional<QString>("/learn") << false << A::openFeed << false;
        QTest::newRow("the hub with a switch off: a page") << false << true << std::optional<QString>("/learn") << false << A::openLink << true;
    }

    void planFollowsTheTable()
    {
        QFETCH(bool, hubIsTab);
        QFETCH(bool, canPop);
        QFETCH(std::optional<QString>, link);
        QFETCH(bool, onFeed);
        const PushTapPlan plan = planPushTap(hubIsTab, canPop, link, onFeed);
        QTEST(plan.action, "action");
        QTEST(plan.markRead, "markRead");
    }
};

QTEST_GUILESS_MAIN(TestPushTapPlan)
#include "tst_push_tap_plan.moc"
