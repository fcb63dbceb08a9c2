#include "core/side_pages/side_pages.h"
#include "router/router.h"

#include <QSignalSpy>
#include <QTest>

using namespace corvella;

namespace {

// Routes under "/settings/" belong to the group "settings", under "/chat/" to "chat"; "/full" is never a
// side page. All others are side pages of no group from a width of 600.
RouterConfig config()
{
    auto side = [](QString group) {
        return [group](const RouteState &state, const PageContext &context) {
            RoutePage page;
            page.name = state.location;
            page.sidePage = context.mediaWidth >= 600;
            page.group = group;
            page.place = group.isEmpty() ? QStringLiteral("more") : group;
            page.foldNav = !group.isEmpty();
            return page;
        };
    };
    auto plain = [](const RouteState &state, const PageContext &) {
        RoutePage page;
        page.name = state.fullPattern.isEmpty() ? QStringLiteral("shell") : state.location;
        return page;
    };
    RouterConfig config;
    config.initialLocation = QStringLiteral("/");
    config.routes.push_back(RouteNode::route("/page/:id", side({})));
    config.routes.push_back(RouteNode::route("/settings/:id", side(QStringLiteral("settings"))));
    config.routes.push_back(RouteNode::route("/chat/:id", side(QStringLiteral("chat"))));
    config.routes.push_back(RouteNode::route("/full", plain));
    config.routes.push_back(RouteNode::route("/note/:id", plain));
    config.routes.push_back(RouteNode::shell(plain, {{RouteNode::route("/", plain)}, {RouteNode::route("/notes", plain)}}));
    return config;
}

QStringList names(const Router &router)
{
    QStringList list;
    for (const RoutePage &page : router.rootNavigator()->pageList())
        list << page.name;
    return list;
}

struct Fixture
{
    Router router{config()};
    SidePages pages{router};

    Fixture(QStringList pushed = {})
    {
        router.setMediaWidth(1200);
        router.go(QStringLiteral("/"));
        for (const QString &location : pushed)
            router.push(location);
    }
    // A guard on the page at that place of the root navigator.
    void guard(int index, PopGuard &guard) { router.setPopGuard(router.rootNavigator()->pageList().at(index).key, &guard); }
};

} // namespace

class TestSidePages : public QObject
{
    Q_OBJECT
private slots:
    void closeAllWithNothingOpenPopsNothing_data()
    {
        QTest::addColumn<QStringList>("pushed");
        QTest::addColumn<double>("width");
        QTest::newRow("only the shell") << QStringList{} << 1200.0;
        QTest::newRow("a full page above the shell") << QStringList{"/full"} << 1200.0;
        QTest::newRow("pages built full on a narrow window") << QStringList{"/page/a"} << 500.0;
    }
    void closeAllWithNothingOpenPopsNothing()
    {
        QFETCH(QStringList, pushed);
        QFETCH(double, width);
        Fixture f(pushed);
        f.router.setMediaWidth(width);
        const QStringList before = names(f.router);
        QVERIFY(f.pages.closeAll());
        QCOMPARE(names(f.router), before);
    }

    void closeAllStopsAtAGuardedPageAndAsksIt()
    {
        // GIVEN three side pages, the middle one refusing to close
        Fixture f({"/page/a", "/page/b", "/page/c"});
        PopGuard guard;
        guard.setCanPop(false);
        QSignalSpy refused(&guard, &PopGuard::popRefused);
        f.guard(2, guard);

        // WHEN all side pages are closed
        const bool closed = f.pages.closeAll();

        // THEN the top one went, the guarded one stays and was asked, and the caller is told no
        QVERIFY(!closed);
        QCOMPARE(names(f.router), (QStringList{"shell", "/page/a", "/page/b"}));
        QCOMPARE(refused.size(), 1);
    }

    void closeAllClosesEverySidePageAndStopsAtAFullPage()
    {
        Fixture f({"/full", "/page/a", "/settings/b"});
        QVERIFY(f.pages.closeAll());
        QCOMPARE(names(f.router), (QStringList{"shell", "/full"}));
    }

    void closeGroupStopsAtAnotherGroup()
    {
        // A chat page on top of a settings page: closing "settings" pops nothing.
        Fixture f({"/settings/a", "/chat/b"});
        f.pages.closeGroup(QStringLiteral("settings"));
        QCOMPARE(names(f.router), (QStringList{"shell", "/settings/a", "/chat/b"}));
        f.pages.closeGroup(QStringLiteral("chat"));
        QCOMPARE(names(f.router), (QStringList{"shell", "/settings/a"}));
    }

    void closeGroupDoesNotAskGuards()
    {
        Fixture f({"/settings/a"});
        PopGuard guard;
        guard.setCanPop(false);
        QSignalSpy refused(&guard, &PopGuard::popRefused);
        f.guard(1, guard);
        f.pages.closeGroup(QStringLiteral("settings"));
        QCOMPARE(names(f.router), QStringList{"shell"});
        QCOMPARE(refused.size(), 0);
    }

    void openInPaneReplacesTheGroupAboveAnotherPage()
    {
        // GIVEN a chat page under two settings pages
        Fixture f({"/chat/c", "/settings/a", "/settings/b"});
        // WHEN a settings page opens in the pane
        f.pages.openInPane(QStringLiteral("/settings/new"), QStringLiteral("settings"));
        // THEN both settings pages went, the new one is on top and the chat page stays
        QCOMPARE(names(f.router), (QStringList{"shell", "/chat/c", "/settings/new"}));
    }

    void chatTwoPaneFollowsTheWholeWindow_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("twoPane");
        QTest::newRow("904") << 904.0 << false;
        QTest::newRow("905") << 905.0 << true;
        QTest::newRow("1400") << 1400.0 << true;
    }
    void chatTwoPaneFollowsTheWholeWindow()
    {
        QFETCH(double, width);
        QFETCH(bool, twoPane);
        QCOMPARE(chatTwoPane(width), twoPane);
    }

    void openChatLeavesOneChatPageInAWideWindowAndPushesInANarrowOne_data()
    {
        QTest::addColumn<double>("windowWidth");
        QTest::addColumn<QStringList>("pages");
        QTest::newRow("two panes") << 1280.0 << QStringList{"shell", "/settings/a", "/chat/new"};
        QTest::newRow("one pane") << 800.0 << QStringList{"shell", "/settings/a", "/chat/old", "/chat/new"};
    }
    void openChatLeavesOneChatPageInAWideWindowAndPushesInANarrowOne()
    {
        QFETCH(double, windowWidth);
        QFETCH(QStringList, pages);
        // GIVEN a conversation open above a settings page
        Fixture f({"/settings/a", "/chat/old"});
        // WHEN another conversation opens
        f.pages.openChat(QStringLiteral("/chat/new"), windowWidth);
        // THEN a two-pane window shows it in place of the old one; a narrower one stacks it
        QCOMPARE(names(f.router), pages);
    }

    void publishesAfterTheNavigatorsChangeNeverDuringIt()
    {
        Fixture f;
        QSignalSpy published(&f.pages, &SidePages::openChanged);
        bool publishedDuringChange = false;
        connect(f.router.rootNavigator(), &NavigatorModel::pagesChanged, this, [&] {
            publishedDuringChange = publishedDuringChange || !published.isEmpty();
        });

        f.router.push(QStringLiteral("/page/a"));
        QVERIFY(f.pages.open().isEmpty());
        QVERIFY(published.isEmpty());

        QTRY_COMPARE(published.size(), 1);
        QVERIFY(!publishedDuringChange);
        QCOMPARE(f.pages.open().size(), 1);
        QCOMPARE(f.pages.topPlace(), QStringLiteral("more"));
    }

    void everyPublicationNotifiesAndFollowsTheNavigator()
    {
        Fixture f({"/page/a"});
        QSignalSpy published(&f.pages, &SidePages::openChanged);
        QTRY_COMPARE(published.size(), 1);

        // A change that leaves the side pages as they were still publishes a new list.
        f.router.push(QStringLiteral("/full"));
        QTRY_COMPARE(published.size(), 2);
        QCOMPARE(f.pages.open().size(), 1);

        f.router.pop();
        published.clear();
        f.router.push(QStringLiteral("/chat/x"));
        // Changes within one turn of the event loop are published once, as they stand at its end.
        QTRY_COMPARE(published.size(), 1);
        QCOMPARE(f.pages.topPlace(), QStringLiteral("chat"));
        QVERIFY(f.pages.topFoldsNav());

        QVERIFY(f.pages.closeAll());
        QTRY_COMPARE(published.size(), 2);
        QVERIFY(f.pages.open().isEmpty());
        QCOMPARE(f.pages.topPlace(), QStringLiteral("none"));
    }

    void goToNoteShowsTheNoteAboveHome()
    {
        Fixture f({"/page/a", "/settings/b"});
        f.router.goBranch(1);
        goToNote(f.router, QStringLiteral("/note/n1"));
        QCOMPARE(names(f.router), (QStringList{"shell", "/note/n1"}));
        QCOMPARE(f.router.currentBranch(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSidePages)
#include "tst_side_pages.moc"
