#include "core/l10n/current_app_locale.h"
#include "core/router/app_config_access.h"
#include "core/router/default_app_config_access.h"
#include "core/router/content_link.h"
#include "core/router/content_link_requests.h"
#include "core/router/content_links.h"
#include "core/router/import_entry_opener.h"
#include "core/router/route_navigation.h"

#include <QTest>

using namespace corvella;

// Makes the enum storable in a QVariant, which the kind column and its QFETCH need. The macro has
// to stand outside any namespace, hence the fully qualified name.
Q_DECLARE_METATYPE(corvella::ContentLinkKind)

namespace {

// Every move, as "go <location>" or "push <location>".
class RecordingNavigation : public RouteNavigation
{
public:
    void go(const QString &location) override { moves << QStringLiteral("go ") + location; }
    void push(const QString &location) override { moves << QStringLiteral("push ") + location; }
    QStringList moves;
};

// The flags are read through current() at call time, so a test may set them after the links object
// has been created.
class FlagsConfig : public DefaultAppConfigAccess
{
public:
    RoutingConfig flags;
    RoutingConfig current() const override { return flags; }
};

// Counts the calls and ignores the context pointer, since opening the import entry is the whole
// effect under test.
class RecordingImports : public ImportEntryOpener
{
public:
    void open(QPointer<QObject>) override { ++opened; }
    int opened = 0;
};

class RecordingRequests : public ContentLinkRequests
{
public:
    void requestTodoSegment() override { requests << QStringLiteral("todo"); }
    void requestWhatsNew() override { requests << QStringLiteral("whatsNew"); }
    void shareText(QPointer<QObject>, const QString &text) override { requests << QStringLiteral("share ") + text; }
    QStringList requests;
};

// What one open did: the moves on the router, the requests to screens, the imports opened and the outside
// addresses handed to the desktop.
struct LinksFixture
{
    // The links object takes references to the members above it and has to stay last, so that they
    // are constructed before it and destroyed after it. Its launcher also captures this, so a
    // fixture must not be copied or moved.
    RecordingNavigation navigation;
    FlagsConfig config;
    RecordingImports imports;
    RecordingRequests requests;
    QStringList launched;
    QObject context;
    ContentLinks links{navigation, config, imports, requests,
                       ContentLinkAddresses{QStringLiteral("corvella.example"), {}, {}},
                       [this](const QUrl &url) {
                           // The encoded form keeps escapes visible in the recorded text, and true
                           // tells the caller that the address was opened.
                           launched << url.toString(QUrl::FullyEncoded);
                           return true;
                       }};

    QStringList effects() const
    {
        QStringList all = navigation.moves + requests.requests;
        for (const QString &url : launched)
            all << QStringLiteral("launch ") + url;
        if (imports.opened)
            all << QStringLiteral("import entry");
        return all;
    }
};

} // namespace

class TestContentLinks : public QObject
{
    Q_OBJECT

private slots:
    // The share text depends on the app language, so the English row in ctaActions_data() needs
    // this fixed before any test runs.
    void initTestCase() { setCurrentAppLocale(QStringLiteral("en")); }

    // The route is filled for the kinds tab, push and web. It stays empty for the rest, where the
    // kind says enough or, for external links, the uri carries the address.
    void resolves_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<ContentLinkKind>("kind");
        QTest::addColumn<QString>("route");
        using K = ContentLinkKind;
        QTest::newRow("blank") << QStringLiteral("  ") << K::none << QString();
        QTest::newRow("empty") << QString() << K::none << QString();
        QTest::newRow("unparsable") << QStringLiteral("http://exa mple.com/%zz") << K::none << QString();
        QTest::newRow("web address") << QStringLiteral("https://example.com/x") << K::external << QString();
        QTest::newRow("mailto") << QStringLiteral("mailto:a@example.com") << K::external << QString();
        QTest::newRow("bare word") << QStringLiteral("notes") << K::external << QString();
        // Resolving only sorts links and decides nothing about opening them: javascript and file
        // addresses are external here like any web address, and opens_data() expects that they
        // lead to no launch.
        QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << K::external << QString();
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << K::external << QString();
        QTest::newRow("root") << QStringLiteral("/") << K::tab << QStringLiteral("/");
        QTest::newRow("dashboard") << QStringLiteral("/dashboard") << K::tab << QStringLiteral("/");
        QTest::newRow("home, padded") << QStringLiteral(" \t/home\n") << K::tab << QStringLiteral("/");
        QTest::newRow("app") << QStringLiteral("/app") << K::tab << QStringLiteral("/");
        QTest::newRow("community") << QStringLiteral("/community") << K::communityHub << QString();
        QTest::newRow("community id") << QStringLiteral("/community/42") << K::push << QStringLiteral("/community/thread/42");
        // The thread route is rebuilt from its id and loses the query, whereas a /note link
        // further down is passed on with its query intact.
        QTest::newRow("community thread, query dropped")
            << QStringLiteral("/community/thread/42?x=1") << K::push << QStringLiteral("/community/thread/42");
        QTest::newRow("community new") << QStringLiteral("/community/new") << K::push << QStringLiteral("/community/new");
        QTest::newRow("community hub") << QStringLiteral("/community/hub") << K::push << QStringLiteral("/community/hub");
        // %2F must remain encoded. Decoded, a/b would become two segments and match a different
        // route than the thread with the id a/b.
        QTest::newRow("encoded slash stays in its segment")
            << QStringLiteral("/community/a%2Fb") << K::push << QStringLiteral("/community/thread/a%2Fb");
        // Decoding %2E%2E would give "..", which could be read as a step up from /community/guide,
        // so the escapes are carried over unchanged.
        QTest::newRow("encoded dots are no path step")
            << QStringLiteral("/learn/%2E%2E") << K::push << QStringLiteral("/community/guide/%2E%2E");
        // The first segment is decoded before it is matched: %6E is the letter n, so this is
        // /notes. Later segments keep their encoding, as the two rows above show.
        QTest::newRow("encoded key") << QStringLiteral("/%6Eotes") << K::tab << QStringLiteral("/notes");
        // Anything after /rewards is ignored, while a /learn link keeps all its remaining
        // segments.
        QTest::newRow("rewards") << QStringLiteral("/rewards/x") << K::push << QStringLiteral("/settings/rewards");
        QTest::newRow("ask") << QStringLiteral("/ask") << K::tab << QStringLiteral("/chat");
        QTest::newRow("learn") << QStringLiteral("/learn") << K::communityHub << QString();
        QTest::newRow("learn guide") << QStringLiteral("/learn/a/b") << K::push << QStringLiteral("/community/guide/a/b");
        QTest::newRow("whats-new") << QStringLiteral("/whats-new") << K::whatsNew << QString();
        QTest::newRow("todo") << QStringLiteral("/todo") << K::todo << QString();
        QTest::newRow("notes todo segment") << QStringLiteral("/notes?segment=todo") << K::todo << QString();
        QTest::newRow("notes") << QStringLiteral("/notes") << K::tab << QStringLiteral("/notes");
        QTest::newRow("notes other segment") << QStringLiteral("/notes?segment=x") << K::tab << QStringLiteral("/notes");
        QTest::newRow("notes note") << QStringLiteral("/notes/abc") << K::push << QStringLiteral("/note/abc");
        QTest::newRow("chat") << QStringLiteral("/chat") << K::tab << QStringLiteral("/chat");
        // The chat tab matches only without further segments. A deeper path has no counterpart in
        // the app and goes to the website with its path unchanged.
        QTest::newRow("chat deeper") << QStringLiteral("/chat/abc") << K::web << QStringLiteral("/chat/abc");
        QTest::newRow("note with query") << QStringLiteral("/note/abc?tab=summary") << K::push
                                         << QStringLiteral("/note/abc?tab=summary");
        QTest::newRow("settings") << QStringLiteral("/settings/account") << K::push << QStringLiteral("/settings/account");
        QTest::newRow("about") << QStringLiteral("/about") << K::web << QStringLiteral("/about");
        // The leading slash makes this a path of the site, although URL rules would read the next
        // part as a host. The opening row for the same link expects our own host in front of it.
        QTest::newRow("double slash") << QStringLiteral("//evil.example/x") << K::web << QStringLiteral("//evil.example/x");
    }

    void resolves()
    {
        QFETCH(QString, link);
        QFETCH(ContentLinkKind, kind);
        QFETCH(QString, route);
        const ContentLinkTarget target = resolveContentLink(link);
        QCOMPARE(target.kind, kind);
        QCOMPARE(target.route, route);
        // The uri is set for external links and empty for every other kind, so a caller can rely
        // on it exactly when the kind is external.
        QCOMPARE(target.uri.isEmpty(), kind != ContentLinkKind::external);
    }

    void opens_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QStringList>("effects");
        QTest::newRow("blank") << QStringLiteral(" ") << QStringList();
        QTest::newRow("https") << QStringLiteral("https://example.com/a?b=1")
                               << QStringList{QStringLiteral("launch https://example.com/a?b=1")};
        QTest::newRow("mailto") << QStringLiteral("mailto:a@example.com")
                                << QStringList{QStringLiteral("launch mailto:a@example.com")};
        QTest::newRow("bare word opens nothing") << QStringLiteral("notes") << QStringList();
        QTest::newRow("javascript opens nothing") << QStringLiteral("javascript:alert(1)") << QStringList();
        QTest::newRow("file opens nothing") << QStringLiteral("file:///etc/passwd") << QStringList();
        QTest::newRow("other program opens nothing") << QStringLiteral("steam://run/1") << QStringList();
        // An allowed scheme is not enough: http:/x parses but has no host, so nothing is launched.
        QTest::newRow("http without host") << QStringLiteral("http:/x") << QStringList();
        QTest::newRow("web page") << QStringLiteral("/about")
                                  << QStringList{QStringLiteral("launch https://corvella.example/about")};
        QTest::newRow("web page stays on the site") << QStringLiteral("//evil.example/x")
                                  << QStringList{QStringLiteral("launch https://corvella.example//evil.example/x")};
        QTest::newRow("push") << QStringLiteral("/note/abc?tab=summary")
                              << QStringList{QStringLiteral("push /note/abc?tab=summary")};
        QTest::newRow("tab") << QStringLiteral("/dashboard") << QStringList{QStringLiteral("go /")};
        // Some links need two steps: the router goes to the tab first, then the screen there is
        // asked for its segment. The what's-new link works the same way from home.
        QTest::newRow("todo") << QStringLiteral("/notes?segment=todo")
                              << QStringList{QStringLiteral("go /notes"), QStringLiteral("todo")};
        QTest::newRow("whats new") << QStringLiteral("/whats-new")
                                   << QStringList{QStringLiteral("go /"), QStringLiteral("whatsNew")};
        QTest::newRow("hub") << QStringLiteral("/community") << QStringList{QStringLiteral("push /community/hub")};
    }

    void opens()
    {
        QFETCH(QString, link);
        QFETCH(QStringList, effects);
        LinksFixture fixture;
        fixture.links.openContentLink(&fixture.context, link);
        QCOMPARE(fixture.effects(), effects);
    }

    // A null context stands for a screen that is gone. Moves, screen requests and sharing must
    // then be dropped without effect, both for links and for actions.
    void inAppStepsNeedTheirContext()
    {
        LinksFixture fixture;
        fixture.links.openContentLink(nullptr, QStringLiteral("/notes/abc"));
        fixture.links.openContentLink(nullptr, QStringLiteral("/whats-new"));
        fixture.links.executeCtaAction(nullptr, QStringLiteral("open_notes"));
        fixture.links.executeCtaAction(nullptr, QStringLiteral("share_app"));
        QVERIFY(fixture.effects().isEmpty());
        // Outside pages need no context.
        fixture.links.openContentLink(nullptr, QStringLiteral("/about"));
        // Exactly one launch, so the four calls above have not sent anything to the desktop
        // either.
        QCOMPARE(fixture.launched.size(), 1);
    }

    // The hub is a tab only when both flags are on, the same rule that picks the fourth tab in the
    // route tests. In the other three cases it is pushed as a page of its own, because the tab
    // does not show it.
    void hubFollowsTheConfiguration_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("asTab");
        QTest::addColumn<QString>("move");
        QTest::newRow("both off") << false << false << QStringLiteral("push /community/hub");
        QTest::newRow("enabled, not a tab") << true << false << QStringLiteral("push /community/hub");
        QTest::newRow("a tab but not enabled") << false << true << QStringLiteral("push /community/hub");
        QTest::newRow("both on") << true << true << QStringLiteral("go /community");
    }

    void hubFollowsTheConfiguration()
    {
        QFETCH(bool, enabled);
        QFETCH(bool, asTab);
        QFETCH(QString, move);
        LinksFixture fixture;
        fixture.config.flags = RoutingConfig{enabled, asTab};
        // The link and the action are two ways to the hub and must agree, so the same move is
        // expected twice.
        fixture.links.openContentLink(&fixture.context, QStringLiteral("/learn"));
        fixture.links.executeCtaAction(&fixture.context, QStringLiteral("open_community"));
        QCOMPARE(fixture.navigation.moves, (QStringList{move, move}));
    }

    void ctaActions_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("effects");
        // Wraps a single effect in a list. The conversion from UTF-8 matters for the share text,
        // which contains a long dash.
        const auto one = [](const char *effect) { return QStringList{QString::fromUtf8(effect)}; };
        QTest::newRow("open_home") << "open_home" << QString() << one("go /");
        QTest::newRow("start_recording") << "start_recording" << QString() << one("go /");
        QTest::newRow("open_notes") << "open_notes" << QString() << one("go /notes");
        QTest::newRow("open_ai_chat") << "open_ai_chat" << QString() << one("go /chat");
        QTest::newRow("open_community") << "open_community" << QString() << one("push /community/hub");
        QTest::newRow("open_styles") << "open_styles" << QString() << one("push /styles");
        QTest::newRow("open_search") << "open_search" << QString() << one("push /search");
        QTest::newRow("open_import") << "open_import" << QString() << one("import entry");
        // The value is trimmed before use, so " intro " opens the guide intro, and a value of
        // blanks alone counts as missing and does nothing.
        QTest::newRow("open_learn_post") << "open_learn_post" << " intro " << one("push /community/guide/intro");
        QTest::newRow("open_learn_post blank") << "open_learn_post" << "  " << QStringList();
        QTest::newRow("open_learn_post missing") << "open_learn_post" << QString() << QStringList();
        // An action's value is one segment, so its slashes are encoded: a/../b becomes a%2F..%2Fb
        // and cannot step out of the guide path. A /learn link differs, as its slashes do separate
        // segments.
        QTest::newRow("open_learn_post one segment") << "open_learn_post" << "a/../b"
                                                     << one("push /community/guide/a%2F..%2Fb");
        QTest::newRow("open_community_thread") << "open_community_thread" << "42" << one("push /community/thread/42");
        QTest::newRow("open_community_thread blank") << "open_community_thread" << "" << QStringList();
        // The value is treated like a content link, so /notes/abc becomes a push of /note/abc and
        // an outside address goes to the launcher.
        QTest::newRow("open_url in app") << "open_url" << "/notes/abc" << one("push /note/abc");
        QTest::newRow("open_url outside") << "open_url" << "https://example.com" << one("launch https://example.com");
        QTest::newRow("open_url blank") << "open_url" << " " << QStringList();
        QTest::newRow("rate_app") << "rate_app" << QString() << one("launch https://corvella.example/download");
        QTest::newRow("share_app") << "share_app" << QString()
            << one("share Corvella turns your voice into perfect notes — try it: https://corvella.example/download");
        QTest::newRow("contact_support") << "contact_support" << QString() << one("launch mailto:support@corvella.example");
        QTest::newRow("unknown") << "open_everything" << "x" << QStringList();
    }

    void ctaActions()
    {
        QFETCH(QString, action);
        QFETCH(QString, value);
        QFETCH(QStringList, effects);
        LinksFixture fixture;
        fixture.links.executeCtaAction(&fixture.context, action, value);
        QCOMPARE(fixture.effects(), effects);
    }

    void shareTextFollowsTheAppLanguage()
    {
        LinksFixture fixture;
        setCurrentAppLocale(QStringLiteral("my"));
        const QString text = fixture.links.shareAppText();
        // The language is put back before the comparison, because a failing QCOMPARE leaves the
        // test at once and would let the later tests run in the wrong language.
        setCurrentAppLocale(QStringLiteral("en"));
        QCOMPARE(text, QStringLiteral("Corvella က သင့်အသံကို သပ်ရပ်တဲ့ မှတ်စုတွေအဖြစ် ပြောင်းပေးပါတယ် — စမ်းကြည့်ပါ: "
                                      "https://corvella.example/download"));
    }

    // Addresses given explicitly replace the ones derived from the site: rate_app opens the given
    // download address instead of the site's /download page, and contact_support puts mailto:
    // before the given mailbox. The site is written with its scheme here, unlike in LinksFixture.
    void deploymentAddressesWin()
    {
        RecordingNavigation navigation;
        FlagsConfig config;
        RecordingImports imports;
        RecordingRequests requests;
        QStringList launched;
        ContentLinks links(navigation, config, imports, requests,
                           ContentLinkAddresses{QStringLiteral("https://corvella.example"),
                                                QStringLiteral("https://get.corvella.example/"),
                                                QStringLiteral("help@corvella.example")},
                           [&](const QUrl &url) {
                               // The list is captured by reference and is declared before the
                               // links object, so it outlives the launcher. Returning false
                               // reports a failed launch, and the test expects one attempt per
                               // action all the same.
                               launched << url.toString();
                               return false;
                           });
        QObject context;
        links.executeCtaAction(&context, QStringLiteral("rate_app"));
        links.executeCtaAction(&context, QStringLiteral("contact_support"));
        QCOMPARE(launched, (QStringList{QStringLiteral("https://get.corvella.example/"),
                                        QStringLiteral("mailto:help@corvella.example")}));
    }
};

// The contexts are plain QObjects and the launcher is a lambda, so a core application without a
// GUI is enough to run these tests.
QTEST_GUILESS_MAIN(TestContentLinks)
#include "tst_content_links.moc"
