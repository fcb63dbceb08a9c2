/*
 * Opens locations on a real router and compares the page that ends up on top: its route name,
 * screen, arguments, form at a given width, and where the redirect rule sends the user. Most tests
 * create a fresh Fixture, adjust its session or configuration, call open() and inspect the
 * returned RoutePage, so nothing passes from one test to the next. The splash, auth event,
 * analytics and backend tests build an AppRouter instead, to check how session events and page
 * changes travel through it. The session has to be in its intended state before a location is
 * opened, because the redirect may replace that location.
 */
#include "core/router/app_router.h"
#include "core/router/backend_auth_session_source.h"
#include "core/router/manual_auth_session_source.h"
#include "core/router/default_app_config_access.h"
#include "core/router/app_routes.h"
#include "core/analytics/analytics.h"

#include "analytics/fake_analytics_client.h"
#include "await_task.h"
#include "backend_client/backend_client.h"

#include <QJsonDocument>

#include <QTest>

using namespace corvella;

namespace {

// The router is built around a reference to this object, and tests change value afterwards.
// current() hands out a copy of whatever value holds at the time of the call, so a page built
// later sees the new switches.
class FakeConfig : public DefaultAppConfigAccess
{
public:
    RoutingConfig current() const override { return value; }
    RoutingConfig value;
};

// What the screen receives: the placeholder keeps it under screenArguments.
QVariantMap screenArguments(const RoutePage &page)
{
    // The test is on the key's presence, not on its content: a placeholder with no arguments still
    // yields an empty map. Falling back on emptiness instead would mix screenName into the
    // comparison. A built screen has no such key, so its properties are its arguments.
    return page.screenProperties.contains("screenArguments") ? page.screenProperties.value("screenArguments").toMap()
                                                             : page.screenProperties;
}

// Gives an empty string when the page has no screenName property, which is how shownScreen() and
// the splash test recognise a built screen.
QString screenName(const RoutePage &page)
{
    return page.screenProperties.value("screenName").toString();
}

// The placeholder names the screen it stands for; a built screen is named by its component's file.
QString shownScreen(const RoutePage &page)
{
    // For a built screen the name is cut from its URL:
    // qrc:/qt/qml/Corvella/Splash/SplashScreen.qml has the file name SplashScreen.qml, and the
    // part before the first dot is SplashScreen. Both kinds of page can therefore be compared with
    // the same expected name, and a placeholder can become a built screen without changing the
    // rows.
    const QString placeholderFor = screenName(page);
    return placeholderFor.isEmpty() ? QUrl(page.screen).fileName().section(QLatin1Char('.'), 0, 0) : placeholderFor;
}

// Member order matters: the router's configuration is made from session and config, so both must
// be constructed before it and destroyed after it. The user starts signed in, so a test that wants
// a page under /auth has to sign out first.
struct Fixture
{
    ManualAuthSessionSource session{true};
    FakeConfig config;
    Router router{appRouterConfig(session, config)};

    // The width is set before go(), so that the page is formed for that width. It is set again on
    // each call: a test that opened a page at 1000 is back at 800 if its next call leaves the
    // argument out.
    RoutePage open(const QString &location, double width = 800, const QVariant &extra = {})
    {
        router.setMediaWidth(width);
        router.go(location, extra);
        return router.topPage();
    }
};

} // namespace

// Qt Test runs a slot once per row of the slot with the same name plus _data, and fills the QFETCH
// variables from that row. The class has no fields; what a test needs lives in its own body.
class TestAppRoutes : public QObject
{
    Q_OBJECT
private slots:
    // An empty target means that no redirect takes place. Signed out, only the splash and the
    // /auth pages stay reachable and the rest leads to /auth/login; signed in, the /auth pages
    // lead to home. The /authors row pins that the match is on the leading text and not on a whole
    // path segment.
    void redirectRule_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("target");

        QTest::newRow("splash, signed out") << "/splash" << false << "";
        QTest::newRow("splash, signed in") << "/splash" << true << "";
        QTest::newRow("home, signed out") << "/" << false << "/auth/login";
        QTest::newRow("note, signed out") << "/note/n1" << false << "/auth/login";
        QTest::newRow("sign-in page, signed out") << "/auth/login" << false << "";
        QTest::newRow("code page, signed out") << "/auth/otp" << false << "";
        QTest::newRow("code page, signed in") << "/auth/otp" << true << "/";
        QTest::newRow("sign-in page, signed in") << "/auth/login" << true << "/";
        QTest::newRow("any /auth prefix, signed in") << "/authors" << true << "/";
        QTest::newRow("settings, signed in") << "/settings/account" << true << "";
    }
    void redirectRule()
    {
        QFETCH(QString, path);
        QFETCH(bool, signedIn);
        QFETCH(QString, target);
        // A missing redirect becomes a null QString here, and QString treats null and empty as
        // equal, so it matches the rows with an empty target.
        QCOMPARE(appRedirect(path, signedIn).value_or(QString()), target);
    }

    // The name column holds the route's pattern, not the opened location: /note/n1 is expected as
    // /note/:noteId. The extra travels beside the location and never shows in it. Argument maps
    // are compared whole, so a key too many fails a row just as a missing one does.
    void routesPassWhatTheirScreensNeed_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QVariant>("extra");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QVariantMap>("arguments");

        // An invalid QVariant, the same value that open() uses when no extra is given.
        const QVariant none;
        QTest::newRow("otp with an address") << "/auth/otp" << QVariant("a@b.c") << "/auth/otp" << "OtpScreen"
                                             << QVariantMap{{"email", "a@b.c"}};
        QTest::newRow("otp without one") << "/auth/otp" << none << "/auth/otp" << "OtpScreen" << QVariantMap{{"email", ""}};
        // The number 5 could be converted to the text "5", but the route has to accept only an
        // extra that already is text. Anything else counts as absent and gives the empty address.
        QTest::newRow("otp with a non-text extra") << "/auth/otp" << QVariant(5) << "/auth/otp" << "OtpScreen"
                                                   << QVariantMap{{"email", ""}};
        QTest::newRow("tour from a place") << "/tour?from=home" << none << "/tour" << "TourScreen"
                                           << QVariantMap{{"origin", "home"}};
        QTest::newRow("tour, origin more by default") << "/tour" << none << "/tour" << "TourScreen"
                                                      << QVariantMap{{"origin", "more"}};
        QTest::newRow("paste-refine with text") << "/paste-refine" << QVariant("hello") << "/paste-refine"
                                                << "PasteRefineScreen" << QVariantMap{{"initialText", "hello"}};
        // Unlike the otp route, a missing text stays an invalid QVariant here and does not become
        // an empty string. The two differ in the map comparison, so the screen can tell "no text
        // given" from "empty text given".
        QTest::newRow("paste-refine without") << "/paste-refine" << none << "/paste-refine" << "PasteRefineScreen"
                                              << QVariantMap{{"initialText", QVariant()}};
        QTest::newRow("youtube link") << "/import/youtube" << QVariant("https://youtu.be/x") << "/import/youtube"
                                      << "ImportYouTubeScreen" << QVariantMap{{"initialLink", "https://youtu.be/x"}};
        QTest::newRow("document from a map")
            << "/import/document" << QVariant(QVariantMap{{"path", "docs/a.pdf"}, {"name", "a.pdf"}})
            << "/import/document" << "ImportDocumentScreen" << QVariantMap{{"filePath", "docs/a.pdf"}, {"fileName", "a.pdf"}};
        QTest::newRow("document, extra not a map") << "/import/document" << QVariant("x") << "/import/document"
                                                   << "ImportDocumentScreen"
                                                   << QVariantMap{{"filePath", QVariant()}, {"fileName", QVariant()}};
        // Each key is checked by itself: path holds a number and is dropped, name is missing
        // altogether, and both end as invalid values while the keys stay in the map.
        QTest::newRow("document, keys not texts")
            << "/import/document" << QVariant(QVariantMap{{"path", 3}}) << "/import/document" << "ImportDocumentScreen"
            << QVariantMap{{"filePath", QVariant()}, {"fileName", QVariant()}};
        QTest::newRow("translate with session and voice") << "/translate?session=s1&voice=1" << none << "/translate"
                                                          << "TranslateScreen"
                                                          << QVariantMap{{"sessionId", "s1"}, {"voice", true}};
        // Only the exact text 1 turns the flag on, so voice=true gives false. The absent session
        // id is passed on as an invalid value, not left out.
        QTest::newRow("translate, voice other than 1") << "/translate?voice=true" << none << "/translate"
                                                       << "TranslateScreen"
                                                       << QVariantMap{{"sessionId", QVariant()}, {"voice", false}};
        QTest::newRow("translate history") << "/translate/history" << none << "/translate/history"
                                           << "TranslateHistoryScreen" << QVariantMap();
        QTest::newRow("note with both flags") << "/note/n1?fresh=1&lowVolume=1" << none << "/note/:noteId"
                                              << "NoteDetailScreen"
                                              << QVariantMap{{"noteId", "n1"}, {"fresh", true}, {"lowVolume", true}};
        // Path parameters arrive decoded: n%202 is n, then %20 for a space, then 2, which makes "n
        // 2".
        QTest::newRow("note without flags") << "/note/n%202" << none << "/note/:noteId" << "NoteDetailScreen"
                                            << QVariantMap{{"noteId", "n 2"}, {"fresh", false}, {"lowVolume", false}};
        QTest::newRow("stored conversation") << "/conversation/c1" << none << "/conversation/:sessionId"
                                             << "ChatConversationScreen" << QVariantMap{{"sessionId", "c1"}};
        // The word new sits where a session id would, and must not be taken for one: sessionId is
        // invalid and a newChat map is added, filled with defaults as there is no extra. A stored
        // conversation such as c1 has no newChat key at all.
        QTest::newRow("new conversation without extra")
            << "/conversation/new" << none << "/conversation/:sessionId" << "ChatConversationScreen"
            << QVariantMap{{"sessionId", QVariant()},
                   {"newChat", QVariantMap{{"scope", "all"}, {"noteIds", QStringList()}, {"autofocus", false}}}};
        // NewChatArgs is a custom type and enters the variant through fromValue(). Its three
        // fields must come out as the plain map entries scope, noteIds and autofocus.
        QTest::newRow("new conversation with its arguments")
            << "/conversation/new" << QVariant::fromValue(NewChatArgs{"notes", {"n1", "n2"}, true})
            << "/conversation/:sessionId" << "ChatConversationScreen"
            << QVariantMap{{"sessionId", QVariant()},
                   {"newChat", QVariantMap{{"scope", "notes"}, {"noteIds", QStringList{"n1", "n2"}}, {"autofocus", true}}}};
        QTest::newRow("community thread") << "/community/thread/t9" << none << "/community/thread/:id"
                                          << "CommunityThreadScreen" << QVariantMap{{"threadId", "t9"}};
        QTest::newRow("new thread of a type") << "/community/new?type=question" << none << "/community/new"
                                              << "NewThreadScreen" << QVariantMap{{"threadType", "question"}};
        QTest::newRow("new thread, discussion by default") << "/community/new" << none << "/community/new"
                                                           << "NewThreadScreen"
                                                           << QVariantMap{{"threadType", "discussion"}};
        QTest::newRow("guide") << "/community/guide/getting-started" << none << "/community/guide/:slug"
                               << "LearnPostScreen" << QVariantMap{{"slug", "getting-started"}};
        // This route reports whats-new without a leading slash or its /settings parent, while the
        // other rows report a full pattern. Code that looks a page up by name has to use this
        // short form.
        QTest::newRow("settings child named by its own pattern") << "/settings/whats-new" << none << "whats-new"
                                                                  << "WhatsNewScreen" << QVariantMap();
        QTest::newRow("chat tab in its full-tab form") << "/chat" << none << "/chat" << "ChatScreen"
                                                       << QVariantMap{{"listOnly", false}};
    }
    void routesPassWhatTheirScreensNeed()
    {
        QFETCH(QString, location);
        QFETCH(QVariant, extra);
        QFETCH(QString, name);
        QFETCH(QString, screen);
        QFETCH(QVariantMap, arguments);
        Fixture fixture;
        // A signed-in user would be redirected from /auth/otp to home, and a signed-out one from
        // the other locations to the sign-in page. The session therefore has to match the location
        // before open() runs.
        if (location.startsWith("/auth"))
            fixture.session.setSignedIn(false);
        const RoutePage page = fixture.open(location, 800, extra);
        QCOMPARE(page.name, name);
        QCOMPARE(shownScreen(page), screen);
        QCOMPARE(screenArguments(page), arguments);
    }

    // The path gives id=t1 and the query gives id=q and sort=new. Merged with the query on top,
    // the result is id=q and sort=new, with t1 gone.
    void pageArgumentsArePathParametersWithQueryOverThem()
    {
        Fixture fixture;
        const RoutePage page = fixture.open("/community/thread/t1?id=q&sort=new");
        QCOMPARE(page.arguments, (QVariantMap{{"id", "q"}, {"sort", "new"}}));
        QCOMPARE(page.restorationId, page.key);
    }

    // The rows sit in pairs around two edges. From 600 on, a page that has a side form takes it,
    // so 599 gives a plain page with empty place and group. From 905 on, the settings and chat
    // pages also get a two-pane frame, which 904 does not yet give. The edge value itself belongs
    // to the wider form.
    void pageForms_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("sidePage");
        QTest::addColumn<QString>("place");
        QTest::addColumn<bool>("foldNav");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("frameName");

        QTest::newRow("search at 599") << "/search" << 599.0 << false << "" << false << "" << "";
        QTest::newRow("search at 600") << "/search" << 600.0 << true << "none" << false << "" << "";
        QTest::newRow("notifications at 600") << "/notifications" << 600.0 << true << "none" << false << "" << "";
        QTest::newRow("dictation") << "/dictation" << 700.0 << true << "dictation" << false << "" << "";
        QTest::newRow("translate") << "/translate" << 700.0 << true << "translate" << false << "" << "";
        QTest::newRow("note at 600") << "/note/n1" << 600.0 << true << "none" << false << "" << "";
        QTest::newRow("note at 599") << "/note/n1" << 599.0 << false << "" << false << "" << "";
        // The settings list shares place, group and folding with the pages below it, yet gets no
        // frame even at 1200, far past the edge where account gets one.
        QTest::newRow("settings list, no frame even wide") << "/settings" << 1200.0 << true << "more" << true << "settings" << "";
        QTest::newRow("account at 904") << "/settings/account" << 904.0 << true << "more" << true << "settings" << "";
        QTest::newRow("account at 905") << "/settings/account" << 905.0 << true << "more" << true << "settings"
                                        << "SettingsTwoPane";
        QTest::newRow("account at 599") << "/settings/account" << 599.0 << false << "" << false << "" << "";
        QTest::newRow("styles at 905") << "/styles" << 905.0 << true << "more" << true << "settings" << "SettingsTwoPane";
        QTest::newRow("conversation at 904") << "/conversation/c1" << 904.0 << true << "chat" << true << "chat" << "";
        QTest::newRow("conversation at 905") << "/conversation/c1" << 905.0 << true << "chat" << true << "chat"
                                             << "ChatTwoPane";
        QTest::newRow("community hub") << "/community/hub" << 700.0 << true << "more" << false << "" << "";
        // For this row and the next three, width makes no difference: at 1200, well beyond both
        // edges, the page must still be plain, without side form or frame.
        QTest::newRow("login is plain when wide") << "/auth/login" << 1200.0 << false << "" << false << "" << "";
        QTest::newRow("tour is plain when wide") << "/tour" << 1200.0 << false << "" << false << "" << "";
        QTest::newRow("youtube import is plain when wide") << "/import/youtube" << 1200.0 << false << "" << false << "" << "";
        QTest::newRow("tab page is plain when wide") << "/notes" << 1200.0 << false << "" << false << "" << "";
    }
    void pageForms()
    {
        QFETCH(QString, location);
        QFETCH(double, width);
        QFETCH(bool, sidePage);
        QFETCH(QString, place);
        QFETCH(bool, foldNav);
        QFETCH(QString, group);
        QFETCH(QString, frameName);
        Fixture fixture;
        if (location.startsWith("/auth"))
            fixture.session.setSignedIn(false);
        const RoutePage page = fixture.open(location, width);
        QCOMPARE(page.sidePage, sidePage);
        QCOMPARE(page.place, place);
        QCOMPARE(page.foldNav, foldNav);
        QCOMPARE(page.group, group);
        // A page without a frame has no frameName property, which reads as an empty string and
        // matches the empty column.
        QCOMPARE(page.frameProperties.value("frameName").toString(), frameName);
        // The frame component and its name must come together: one set without the other fails
        // here, even when the name alone matches.
        QCOMPARE(page.frame.isEmpty(), frameName.isEmpty());
    }

    // Profile, data, app-lock and passkeys have no row of their own: they report the account row
    // and are not roots, while the other pages are the root of their own row. Row keys are not
    // path segments, since whats-new becomes whatsNew and mac-general becomes macGeneral.
    void settingsFrameNamesTheRowAndWhetherThePageIsARoot_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("root");
        QTest::newRow("account") << "/settings/account" << "account" << true;
        QTest::newRow("profile below account") << "/settings/profile" << "account" << false;
        QTest::newRow("data below account") << "/settings/data" << "account" << false;
        QTest::newRow("app lock below account") << "/settings/app-lock" << "account" << false;
        QTest::newRow("passkeys below account") << "/settings/passkeys" << "account" << false;
        QTest::newRow("rewards") << "/settings/rewards" << "rewards" << true;
        QTest::newRow("notifications") << "/settings/notifications" << "notifications" << true;
        QTest::newRow("what's new") << "/settings/whats-new" << "whatsNew" << true;
        QTest::newRow("mac general") << "/settings/mac-general" << "macGeneral" << true;
        QTest::newRow("mac recording") << "/settings/mac-recording" << "macRecording" << true;
        QTest::newRow("mac dictation") << "/settings/mac-dictation" << "macDictation" << true;
        QTest::newRow("styles") << "/styles" << "styles" << true;
        QTest::newRow("vocabulary") << "/vocabulary" << "vocabulary" << true;
    }
    void settingsFrameNamesTheRowAndWhetherThePageIsARoot()
    {
        QFETCH(QString, location);
        QFETCH(QString, row);
        QFETCH(bool, root);
        Fixture fixture;
        // The width has to be past 905, where the settings frame begins; in a narrower window
        // there would be no frame properties to read.
        const RoutePage page = fixture.open(location, 1000);
        QCOMPARE(page.frameProperties.value("row").toString(), row);
        QCOMPARE(page.frameProperties.value("root").toBool(), root);
    }

    // Opening a settings page directly builds a stack of two, with the list underneath. Although
    // profile belongs to the account row, the account page is not placed between them.
    void settingsPagesLieAboveTheSettingsList()
    {
        Fixture fixture;
        fixture.open("/settings/profile", 1000);
        const auto pages = fixture.router.rootNavigator()->pageList();
        // QCOMPARE leaves the test on failure, so the size check also guards the two index
        // accesses below.
        QCOMPARE(pages.size(), 2);
        QCOMPARE(shownScreen(pages[0]), QStringLiteral("MoreScreen"));
        QCOMPARE(shownScreen(pages[1]), QStringLiteral("ProfileScreen"));
    }

    // At 1000 the chat frame is present. For /conversation/new it must carry no session, so that
    // the word new never reaches it as an id; for c7 it carries the id as given.
    void chatFrameHasNoSessionForANewConversation()
    {
        Fixture fixture;
        QCOMPARE(fixture.open("/conversation/new", 1000).frameProperties.value("sessionId"), QVariant());
        QCOMPARE(fixture.open("/conversation/c7", 1000).frameProperties.value("sessionId"), QVariant("c7"));
    }

    // The tab shows the community only when both switches are on; one of them alone falls back to
    // the MoreScreen.
    void fourthTabFollowsTheCommunitySwitches_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("asTab");
        QTest::addColumn<QString>("screen");
        QTest::newRow("both on") << true << true << "CommunityScreen";
        QTest::newRow("as tab off") << true << false << "MoreScreen";
        QTest::newRow("community off") << false << true << "MoreScreen";
        QTest::newRow("defaults") << false << false << "MoreScreen";
    }
    void fourthTabFollowsTheCommunitySwitches()
    {
        QFETCH(bool, enabled);
        QFETCH(bool, asTab);
        QFETCH(QString, screen);
        Fixture fixture;
        // The order is enabled, then asTab. It is assigned before open(), so the tab is built with
        // these switches.
        fixture.config.value = {enabled, asTab};
        QCOMPARE(shownScreen(fixture.open("/community")), screen);
        // The community itself still opens as a side page.
        const RoutePage hub = fixture.open("/community/hub", 700);
        QCOMPARE(shownScreen(hub), QStringLiteral("CommunityScreen"));
        // At 700 the window is past the 600 edge, so the side form is expected in all four rows,
        // including those where the tab shows MoreScreen.
        QVERIFY(hub.sidePage);
    }

    // No navigation follows the change of switches, so the location stays /community. The test
    // relies on rebuildPages() alone to bring the new configuration to the page already open.
    void fourthTabIsBuiltAgainWithTheCurrentConfiguration()
    {
        Fixture fixture;
        fixture.open("/community");
        fixture.config.value = {true, true};
        fixture.router.rebuildPages();
        QCOMPARE(shownScreen(fixture.router.topPage()), QStringLiteral("CommunityScreen"));
    }

    // Both lists are in branch order, so index 3 pairs /community with MoreScreen under the
    // default switches. topPage() reaches into the current branch, while the first page of the
    // root navigator remains the shell that holds the tabs.
    void tabsAreTheShellsFourBranches()
    {
        Fixture fixture;
        const QStringList tabs{"/", "/notes", "/chat", "/community"};
        const QStringList screens{"HomeScreen", "NotesScreen", "ChatScreen", "MoreScreen"};
        for (int i = 0; i < tabs.size(); ++i) {
            fixture.open(tabs[i]);
            QCOMPARE(fixture.router.currentBranch(), i);
            QCOMPARE(shownScreen(fixture.router.topPage()), screens[i]);
            QCOMPARE(shownScreen(fixture.router.rootNavigator()->pageList().first()), QStringLiteral("ShellScreen"));
        }
    }

    // The way home takes two steps: go() leaves an error page on top, and the report that this
    // page was shown, identified by its key, moves the router to home.
    void unknownLocationEndsOnHomeOnceTheErrorPageIsDrawn()
    {
        Fixture fixture;
        const RoutePage error = fixture.open("/nowhere/at/all");
        QCOMPARE(error.kind, PageKind::error);
        fixture.router.errorPageShown(error.key);
        QCOMPARE(fixture.router.location(), QStringLiteral("/"));
    }

    // Nothing is navigated here: the splash is where a new AppRouter starts. The redirect leaves
    // it alone in both session states, as the first two rows of redirectRule_data() also expect.
    void splashShowsWithOrWithoutASession_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("signed in") << true;
        QTest::newRow("signed out") << false;
    }
    void splashShowsWithOrWithoutASession()
    {
        QFETCH(bool, signedIn);
        ManualAuthSessionSource session(signedIn);
        FakeConfig config;
        AppRouter appRouter(session, config);
        QCOMPARE(appRouter.router().location(), QStringLiteral("/splash"));
        // An empty name shows that the splash is a built screen and not a placeholder, so the next
        // check can compare its component's URL.
        QCOMPARE(screenName(appRouter.router().topPage()), QString());
        QCOMPARE(appRouter.router().topPage().screen, QStringLiteral("qrc:/qt/qml/Corvella/Splash/SplashScreen.qml"));
        // The key handed out by the AppRouter has to resolve to the very navigator its router
        // uses; a second navigator would leave holders of the key acting on the wrong stack.
        QCOMPARE(appRouter.rootNavigatorKey().navigator(), appRouter.router().rootNavigator());
    }

    void authEventsRunTheRedirectAgain()
    {
        // GIVEN a signed-out user who opens a note with both flags
        ManualAuthSessionSource session(false);
        FakeConfig config;
        AppRouter appRouter(session, config);
        Router &router = appRouter.router();
        router.go("/note/n1?fresh=1&lowVolume=1");
        QCOMPARE(router.location(), QStringLiteral("/auth/login"));

        // WHEN the user signs in on the sign-in page
        session.setSignedIn(true);
        // THEN the note is not remembered: the user lands on home
        QCOMPARE(router.location(), QStringLiteral("/"));

        // WHEN the session ends anywhere
        router.push("/note/n2");
        session.setSignedIn(false);
        QCOMPARE(router.location(), QStringLiteral("/auth/login"));
        // A depth of 1 shows that the pushed note is gone and not merely covered: nothing remains
        // under the sign-in page to go back to.
        QCOMPARE(router.rootNavigator()->depth(), 1);
    }

    // The redirect applies to push() as well as go(), and an extra does not change that. The code
    // page is not stacked over home; the location is simply home.
    void signedInUserOpeningTheCodePageGoesHome()
    {
        Fixture fixture;
        fixture.router.go("/");
        fixture.router.push("/auth/otp", QStringLiteral("a@b.c"));
        QCOMPARE(fixture.router.location(), QStringLiteral("/"));
    }

    // The fake client records each call, and kind and name are joined to one text, such as
    // "screen_view /search". The splash must be among them although no test step opened it, so the
    // starting page counts as a view too.
    void everyPageOnTopIsAScreenView()
    {
        ManualAuthSessionSource session(true);
        FakeConfig config;
        FakeAnalyticsClient client;
        Analytics analytics(&client);
        AppRouter appRouter(session, config, &analytics);
        appRouter.router().go("/");
        appRouter.router().push("/search");
        QStringList views;
        for (const auto &call : client.calls)
            views.append(call.kind + QLatin1Char(' ') + call.name);
        QCOMPARE(views.last(), QStringLiteral("screen_view /search"));
        QVERIFY(views.contains(QStringLiteral("screen_view /splash")));

        // A failing report changes nothing for navigation.
        client.failCalls(QStringLiteral("screen_view"));
        appRouter.router().push("/notifications");
        QCOMPARE(appRouter.router().location(), QStringLiteral("/notifications"));
    }

    void theBackendClientsSessionDrivesTheRedirect()
    {
        // GIVEN a client that restores a stored session (its server is never asked)
        auto storage = std::make_shared<InMemorySessionStorage>();
        // The expiry lies 3600 seconds ahead of the current time, so the restored session is still
        // valid when the client reads it.
        const QJsonObject stored{{"access_token", "t"}, {"refresh_token", "r"}, {"expires_in", 3600},
                                 {"expires_at", double(QDateTime::currentSecsSinceEpoch() + 3600)},
                                 {"user", QJsonObject{{"id", "user-1"}}}};
        // Storing is asynchronous and must be finished before initialize() reads from the same
        // storage, which the options share with the client.
        awaitTask(storage->persistSession(QString::fromUtf8(QJsonDocument(stored).toJson(QJsonDocument::Compact))));
        BackendClientOptions options;
        options.url = QUrl(QStringLiteral("http://127.0.0.1:1"));
        options.publicKey = QStringLiteral("key");
        options.sessionStorage = storage;
        options.auth.autoRefreshToken = false;
        BackendClient client(options);
        BackendAuthSessionSource session(client.auth());
        FakeConfig config;
        AppRouter appRouter(session, config);
        // Creating the client restores nothing yet; the session appears only once initialize() has
        // run.
        QVERIFY(!session.hasCurrentSession());

        // WHEN the session is restored THEN home is open to the user
        awaitTask(client.initialize());
        QVERIFY(session.hasCurrentSession());
        // Staying on home is the proof: without a session this same call would end on /auth/login.
        appRouter.router().go("/");
        QCOMPARE(appRouter.router().location(), QStringLiteral("/"));

        // WHEN the user signs out THEN the sign-in page follows at once
        awaitTask(client.auth().signOut());
        // The test makes no move of its own after signing out, so the new location can only come
        // from the session event that the source passes to the router.
        QCOMPARE(appRouter.router().location(), QStringLiteral("/auth/login"));
    }
};

// Runs on a QCoreApplication without a GUI, so the tests may inspect pages but not create windows.
// The moc include that follows is needed because a Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestAppRoutes)
#include "tst_app_routes.moc"
