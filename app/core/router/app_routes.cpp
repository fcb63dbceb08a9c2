/*
 * Turns locations into pages: appRouterConfig joins the route table of appRoutes with the sign-in
 * rule of appRedirect, and each route holds a builder that makes a RoutePage from the route's
 * state when it is asked to. The builders stack up: plainPage fills in the base, sidePage adds the
 * side-page fields by width, and settingsPage and conversationPage put a two-pane frame on top of
 * that. Some closures keep references to the session and the configuration, so both have to
 * outlive the returned RouterConfig.
 */
#include "core/router/app_routes.h"

#include "core/router/app_config_access.h"
#include "core/router/auth_session_source.h"

#include <iterator>

namespace corvella {

namespace {

// A route's extra can hold any type, so only a real QString passes and nothing is converted: the
// number 42 gives an invalid QVariant, not "42". An empty string is still a string and passes
// unchanged.
QVariant textOrNone(const QVariant &value)
{
    return value.typeId() == QMetaType::QString ? value : QVariant();
}

// Keeps an absent key apart from an empty value: absent gives an invalid QVariant, while a key
// that is present passes on whatever it holds.
QVariant queryOrNone(const RouteState &state, const QString &key)
{
    return state.queryParameters.contains(key) ? state.queryParameters.value(key) : QVariant();
}

// Only the exact text "1" counts. "true" and "01" read as false, and so does a missing key, which
// reads as an empty string.
bool queryIsOne(const RouteState &state, const QString &key)
{
    return state.queryParameters.value(key).toString() == QLatin1String("1");
}

// The screen's component and what it is created with. The placeholder takes the route's name and what the
// screen would have received, so that it can show them.
void setScreen(RoutePage &page, AppScreen screen, QVariantMap properties)
{
    page.screen = appScreenComponent(screen);
    if (isPlaceholderComponent(page.screen)) {
        // The page's name is read here, so it has to be set before setScreen is called. The
        // screen's own properties go in as one nested map, so a noteId ends up inside
        // screenArguments and not beside it.
        page.screenProperties = {
            {QStringLiteral("routeName"), page.name},
            {QStringLiteral("screenName"), appScreenName(screen)},
            {QStringLiteral("screenArguments"), properties},
        };
    } else {
        page.screenProperties = std::move(properties);
    }
}

// The closure holds copies because it runs long after the table was built. Calling an empty
// std::function throws, hence the test of properties before the call.
PageBuilder plain(AppScreen screen, std::function<QVariantMap(const RouteState &)> properties = {})
{
    return [screen, properties](const RouteState &state, const PageContext &) {
        return plainPage(state, screen, properties ? properties(state) : QVariantMap());
    };
}

// Like plain, but the page context is passed on, so the width is looked at when the page is built
// and not when the table is.
PageBuilder side(AppScreen screen, SidePageOptions options = {}, std::function<QVariantMap(const RouteState &)> properties = {})
{
    return [screen, options, properties](const RouteState &state, const PageContext &context) {
        return sidePage(state, context, screen, properties ? properties(state) : QVariantMap(), options);
    };
}

PageBuilder settings(SettingsRow row, AppScreen screen, bool root = true)
{
    return [row, screen, root](const RouteState &state, const PageContext &context) {
        return settingsPage(state, context, row, screen, root);
    };
}

// Only the highlighted entry differs from the defaults. Settings pages highlight "more" too, but
// they also fold the sidebar and belong to a group; pages built from these options do neither.
SidePageOptions placeMore()
{
    SidePageOptions options;
    options.place = QStringLiteral("more");
    return options;
}

// Serves both new and existing conversations. At width 1000 "/conversation/new" becomes a side
// page of the chat group inside the two-pane frame; at 700 it is a side page without a frame, and
// at 500 a full page. The screen's properties are the same in all three cases.
RoutePage conversationPage(const RouteState &state, const PageContext &context)
{
    const QString sessionId = state.pathParameters.value(QStringLiteral("sessionId")).toString();
    // "new" is a reserved word in the place of the id; any other text is taken as the id of an
    // existing session.
    const bool isNew = sessionId == QLatin1String("new");
    QVariantMap properties;
    if (isNew) {
        // The type has to match exactly. With no extra, or one of another type, the defaults
        // apply: scope "all", no notes, no autofocus and no title.
        const NewChatArgs args = state.extra.metaType() == QMetaType::fromType<NewChatArgs>()
            ? state.extra.value<NewChatArgs>()
            : NewChatArgs();
        // The sessionId key is present in both branches, here without a value, whereas newChat
        // exists only for a new conversation.
        properties.insert(QStringLiteral("sessionId"), QVariant());
        properties.insert(QStringLiteral("newChat"), args.toVariantMap());
    } else {
        properties.insert(QStringLiteral("sessionId"), sessionId);
    }
    SidePageOptions options;
    options.place = QStringLiteral("chat");
    options.foldNav = true;
    options.group = QStringLiteral("chat");
    RoutePage page = sidePage(state, context, AppScreen::chatConversation, properties, options);
    // page.sidePage is set by the call above, so this test has to follow it. Since 905 lies above
    // 600 the width alone would decide today; testing both ties the frame to side pages even if
    // the constants change.
    if (page.sidePage && context.mediaWidth >= kTwoPaneMinWidth) {
        page.frame = appFrameComponent(AppFrame::chatTwoPane);
        // The frame gets its own sessionId, again without a value for a new conversation, so the
        // word "new" never reaches it as an id.
        page.frameProperties = {
            {QStringLiteral("frameName"), appFrameName(AppFrame::chatTwoPane)},
            {QStringLiteral("sessionId"), isNew ? QVariant() : QVariant(sessionId)},
        };
    }
    return page;
}

} // namespace

// The title key is left out when the title is empty, so a reader of the map recognises "no title"
// by the missing key. The other three keys are present in each result.
QVariantMap NewChatArgs::toVariantMap() const
{
    QVariantMap map{
        {QStringLiteral("scope"), scope},
        {QStringLiteral("noteIds"), noteIds},
        {QStringLiteral("autofocus"), autofocus},
    };
    if (!title.isEmpty())
        map.insert(QStringLiteral("title"), title);
    return map;
}

// These strings are what the two-pane settings frame receives as its "row", so renaming one
// changes what that frame is given.
QString settingsRowName(SettingsRow row)
{
    switch (row) {
    case SettingsRow::account: return QStringLiteral("account");
    case SettingsRow::macDictation: return QStringLiteral("macDictation");
    case SettingsRow::macGeneral: return QStringLiteral("macGeneral");
    case SettingsRow::macRecording: return QStringLiteral("macRecording");
    case SettingsRow::notifications: return QStringLiteral("notifications");
    case SettingsRow::rewards: return QStringLiteral("rewards");
    case SettingsRow::styles: return QStringLiteral("styles");
    case SettingsRow::vocabulary: return QStringLiteral("vocabulary");
    case SettingsRow::whatsNew: return QStringLiteral("whatsNew");
    }
    // Reached only by a value outside the listed rows. With no default label in the switch,
    // compilers can warn when a new row has no case.
    return {};
}

// appRedirect leaves the splash alone, so leaving it needs a navigation of its own to this
// location. Both results already satisfy appRedirect for the same signedIn, so no further redirect
// follows.
QString locationAfterSplash(bool signedIn)
{
    return signedIn ? QStringLiteral("/") : QStringLiteral("/auth/login");
}

// Each target is itself a resting place, so the rule settles after one step: signed out, "/notes"
// goes to "/auth/login", which then gives nullopt; signed in, "/auth/otp" goes to "/", which does
// the same.
std::optional<QString> appRedirect(const QString &path, bool signedIn)
{
    // Has to come first: without it a signed-out start would go from the splash straight to the
    // sign-in page.
    if (path == kSplashLocation)
        return std::nullopt;
    const bool inAuth = path.startsWith(QLatin1String("/auth"));
    if (!signedIn && !inAuth)
        return QStringLiteral("/auth/login");
    if (signedIn && inAuth)
        return QStringLiteral("/");
    return std::nullopt;
}

// The base of the other page builders. The name is the route's pattern, so all notes share the
// name "/note/:noteId" and differ only in their arguments.
RoutePage plainPage(const RouteState &state, AppScreen screen, QVariantMap properties)
{
    RoutePage page;
    page.name = state.pattern;
    page.arguments = state.pathParameters;
    // Merged after the path parameters, so a query value replaces a path value of the same name.
    // For "/note/5?noteId=7" the arguments hold 7, while notePage still reads 5 from the path.
    page.arguments.insert(state.queryParameters);
    setScreen(page, screen, std::move(properties));
    return page;
}

RoutePage sidePage(const RouteState &state, const PageContext &context, AppScreen screen, QVariantMap properties,
    SidePageOptions options)
{
    RoutePage page = plainPage(state, screen, std::move(properties));
    // Set at every width, so a page has the same restoration id as a side page and as a full page.
    // plainPage alone leaves it at its default.
    page.restorationId = state.pageKey;
    // The limit is inclusive: 600 gives a side page, 599 a full one. Below it the options are
    // dropped and the page keeps RoutePage's own defaults for these fields.
    if (context.mediaWidth >= kSidePageMinWidth) {
        page.sidePage = true;
        page.place = options.place;
        page.foldNav = options.foldNav;
        page.group = options.group;
    }
    return page;
}

// The screen gets no properties; row and root reach only the frame. "/settings/profile" at width
// 1000 gets a frame with row "account" and root false, while at 700 both values go unused.
RoutePage settingsPage(const RouteState &state, const PageContext &context, SettingsRow row, AppScreen screen, bool root)
{
    SidePageOptions options;
    options.place = QStringLiteral("more");
    options.foldNav = true;
    options.group = QStringLiteral("settings");
    RoutePage page = sidePage(state, context, screen, {}, options);
    if (page.sidePage && context.mediaWidth >= kTwoPaneMinWidth) {
        page.frame = appFrameComponent(AppFrame::settingsTwoPane);
        page.frameProperties = {
            {QStringLiteral("frameName"), appFrameName(AppFrame::settingsTwoPane)},
            {QStringLiteral("row"), settingsRowName(row)},
            {QStringLiteral("root"), root},
        };
    }
    return page;
}

// "/note/42?fresh=1" gives noteId "42", fresh true and lowVolume false. Without options the page
// highlights no sidebar entry, does not fold the sidebar and has no group.
RoutePage notePage(const RouteState &state, const PageContext &context)
{
    return sidePage(state, context, AppScreen::noteDetail,
        {
            {QStringLiteral("noteId"), state.pathParameters.value(QStringLiteral("noteId"))},
            {QStringLiteral("fresh"), queryIsOne(state, QStringLiteral("fresh"))},
            {QStringLiteral("lowVolume"), queryIsOne(state, QStringLiteral("lowVolume"))},
        });
}

// The pages and choices a photo page is opened with; a location typed without them opens an empty page,
// which closes itself. The preview takes the choices as its starting ones.
static QVariantMap photoPageProperties(const RouteState &state, bool preview)
{
    const QVariantMap extra = state.extra.typeId() == QMetaType::QVariantMap ? state.extra.toMap() : QVariantMap();
    const QString prefix = preview ? QStringLiteral("initial") : QString();
    // For the preview "language" becomes "initialLanguage" and "styleId" becomes "initialStyleId";
    // otherwise the names stay as they are. photos and source do not pass through here and are
    // called the same on both pages.
    const auto named = [&prefix](const QString &name) {
        return prefix.isEmpty() ? name : prefix + name.left(1).toUpper() + name.mid(1);
    };
    return QVariantMap{
        {QStringLiteral("photos"), extra.value(QStringLiteral("photos"))},
        {QStringLiteral("source"), extra.value(QStringLiteral("source"), QStringLiteral("gallery"))},
        {named(QStringLiteral("language")), extra.value(QStringLiteral("language"), QString())},
        {named(QStringLiteral("styleId")), extra.value(QStringLiteral("styleId"), QString())},
    };
}

// The pages that take the whole window: start, sign-in, the tour and what runs above everything.
static std::vector<RouteNode> fullWindowRoutes()
{
    using R = RouteNode;
    return {
        R::route("/splash", plain(AppScreen::splash)),
        R::route("/auth/login", plain(AppScreen::login)),
        R::route("/auth/otp", plain(AppScreen::otp, [](const RouteState &state) {
            // The screen always gets a string, empty when the extra is not text. The paste and
            // processing routes pass the missing value on as an invalid QVariant instead.
            const QVariant email = textOrNone(state.extra);
            return QVariantMap{{QStringLiteral("email"), email.isValid() ? email : QVariant(QString())}};
        })),
        R::route("/tour", plain(AppScreen::tour, [](const RouteState &state) {
            return QVariantMap{{QStringLiteral("origin"), state.queryParameters.value(QStringLiteral("from"), QStringLiteral("more"))}};
        })),
        R::route("/paste-refine", plain(AppScreen::pasteRefine, [](const RouteState &state) {
            return QVariantMap{{QStringLiteral("initialText"), textOrNone(state.extra)}};
        })),
        // A full-window page above everything; the extra is the id of the recording it appends.
        R::route("/processing", plain(AppScreen::processing, [](const RouteState &state) {
            return QVariantMap{{QStringLiteral("requestId"), textOrNone(state.extra)}};
        })),
        // The photo pages of a photo note; their extra holds the pages and the choices made so far.
        R::route("/photo/preview", plain(AppScreen::photoPreview, [](const RouteState &state) { return photoPageProperties(state, true); })),
        R::route("/photo/reading", plain(AppScreen::imageProcessing, [](const RouteState &state) { return photoPageProperties(state, false); })),
        // The camera page of a photo note; its extra names the request that waits for its photo.
        R::route("/photo/camera", plain(AppScreen::cameraCapture, [](const RouteState &state) {
            const QVariantMap extra = state.extra.typeId() == QMetaType::QVariantMap ? state.extra.toMap() : QVariantMap();
            return QVariantMap{{QStringLiteral("request"), extra.value(QStringLiteral("request"), QString())}};
        })),
        // One note's mind map above everything; its extra holds the note and the opening that waits for it.
        R::route("/note-map", plain(AppScreen::noteMap, [](const RouteState &state) {
            const QVariantMap extra = state.extra.typeId() == QMetaType::QVariantMap ? state.extra.toMap() : QVariantMap();
            return QVariantMap{{QStringLiteral("note"), extra.value(QStringLiteral("note"))},
                               {QStringLiteral("session"), extra.value(QStringLiteral("session"))}};
        })),
        // The map of all notes above everything; a note opened from it lies on top and comes back to it.
        R::route("/note-links", plain(AppScreen::noteLinks, [](const RouteState &) { return QVariantMap(); })),
    };
}

// The pages of the work itself, beside the shell's navigation.
static std::vector<RouteNode> workRoutes()
{
    using R = RouteNode;
    // Both translate pages share one set of options, so the history highlights the same sidebar
    // entry as the page it belongs to.
    SidePageOptions dictation;
    dictation.place = QStringLiteral("dictation");
    SidePageOptions translate;
    translate.place = QStringLiteral("translate");
    // The styles and vocabulary pages lie outside "/settings" but are built as settings pages, so
    // they join the settings group and select their row. The two import pages are plain and stay
    // full pages at every width.
    return {
        R::route("/search", side(AppScreen::search)),
        R::route("/notifications", side(AppScreen::notifications)),
        R::route("/import/youtube", plain(AppScreen::importYouTube, [](const RouteState &state) {
            return QVariantMap{{QStringLiteral("initialLink"), textOrNone(state.extra)}};
        })),
        R::route("/import/document", plain(AppScreen::importDocument, [](const RouteState &state) {
            const QVariantMap extra = state.extra.typeId() == QMetaType::QVariantMap ? state.extra.toMap() : QVariantMap();
            return QVariantMap{
                {QStringLiteral("filePath"), textOrNone(extra.value(QStringLiteral("path")))},
                {QStringLiteral("fileName"), textOrNone(extra.value(QStringLiteral("name")))},
            };
        })),
        R::route("/dictation", side(AppScreen::dictation, dictation)),
        R::route("/translate", side(AppScreen::translate, translate, [](const RouteState &state) {
            return QVariantMap{
                {QStringLiteral("sessionId"), queryOrNone(state, QStringLiteral("session"))},
                {QStringLiteral("voice"), queryIsOne(state, QStringLiteral("voice"))},
            };
        })),
        R::route("/translate/history", side(AppScreen::translateHistory, translate)),
        R::route("/note/:noteId", [](const RouteState &state, const PageContext &context) { return notePage(state, context); }),
        R::route("/styles", settings(SettingsRow::styles, AppScreen::styles)),
        R::route("/vocabulary", settings(SettingsRow::vocabulary, AppScreen::vocabulary)),
        R::route("/conversation/:sessionId", conversationPage),
    };
}

// The child paths are relative, so "account" stands for "/settings/account". Profile, data, app
// lock and passkeys select the account row with root false, because they lie below the account
// page.
static RouteNode settingsRoute()
{
    using R = RouteNode;
    SidePageOptions settingsList;
    // The same three values as in settingsPage, so the list folds and closes together with its
    // pages; change them in both places. Built with side, the list never gets the two-pane frame.
    settingsList.place = QStringLiteral("more");
    settingsList.foldNav = true;
    settingsList.group = QStringLiteral("settings");
    return R::route("/settings", side(AppScreen::more, settingsList),
        {
            R::route("account", settings(SettingsRow::account, AppScreen::account)),
            R::route("profile", settings(SettingsRow::account, AppScreen::profile, false)),
            R::route("data", settings(SettingsRow::account, AppScreen::data, false)),
            R::route("app-lock", settings(SettingsRow::account, AppScreen::appLock, false)),
            R::route("passkeys", settings(SettingsRow::account, AppScreen::passkeys, false)),
            R::route("rewards", settings(SettingsRow::rewards, AppScreen::rewards)),
            R::route("notifications", settings(SettingsRow::notifications, AppScreen::notificationPrefs)),
            R::route("whats-new", settings(SettingsRow::whatsNew, AppScreen::whatsNew)),
            R::route("mac-general", settings(SettingsRow::macGeneral, AppScreen::macGeneral)),
            R::route("mac-recording", settings(SettingsRow::macRecording, AppScreen::macRecording)),
            R::route("mac-dictation", settings(SettingsRow::macDictation, AppScreen::macDictation)),
        });
}

static std::vector<RouteNode> communityRoutes()
{
    using R = RouteNode;
    return {
        R::route("/community/thread/:id", side(AppScreen::communityThread, placeMore(), [](const RouteState &state) {
            // The parameter is called "id" in the path, but the screen expects it as threadId.
            return QVariantMap{{QStringLiteral("threadId"), state.pathParameters.value(QStringLiteral("id"))}};
        })),
        R::route("/community/new", side(AppScreen::newThread, placeMore(), [](const RouteState &state) {
            return QVariantMap{{QStringLiteral("threadType"), state.queryParameters.value(QStringLiteral("type"), QStringLiteral("discussion"))}};
        })),
        R::route("/community/guide/:slug", side(AppScreen::learnPost, placeMore(), [](const RouteState &state) {
            return QVariantMap{{QStringLiteral("slug"), state.pathParameters.value(QStringLiteral("slug"))}};
        })),
        R::route("/learn", side(AppScreen::learn, placeMore())),
        R::route("/community/hub", side(AppScreen::community, placeMore())),
    };
}

// The shell and its tabs; the community tab follows the configuration.
static RouteNode shellRoute(AppConfigAccess &config)
{
    using R = RouteNode;
    return R::shell(plain(AppScreen::shell),
        {
            {R::route("/", plain(AppScreen::home))},
            {R::route("/notes", plain(AppScreen::notes))},
            // The tab's own form of the conversations list; the two-pane frame makes the list pane itself.
            {R::route("/chat", plain(AppScreen::chat, [](const RouteState &) {
                return QVariantMap{{QStringLiteral("listOnly"), false}};
            }))},
            {R::route("/community", [&config](const RouteState &state, const PageContext &) {
                // Both flags come from one copy of the configuration, and both have to be set;
                // otherwise the tab shows the More screen under the same "/community" location.
                // The reference is followed at each build, so config has to live as long as the
                // routes.
                const RoutingConfig current = config.current();
                const bool communityTab = current.communityEnabled && current.communityAsTab;
                return plainPage(state, communityTab ? AppScreen::community : AppScreen::more);
            })},
        });
}

// Takes its list by value and moves the nodes out of it, which saves copying whole route trees
// with their builders.
static void appendRoutes(std::vector<RouteNode> &routes, std::vector<RouteNode> more)
{
    routes.insert(routes.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

// Earlier routes win where patterns overlap, so a fixed path has to stand before a pattern with a
// parameter that would also match it. Only the shell uses config.
std::vector<RouteNode> appRoutes(AppConfigAccess &config)
{
    std::vector<RouteNode> routes = fullWindowRoutes();
    appendRoutes(routes, workRoutes());
    routes.push_back(settingsRoute());
    appendRoutes(routes, communityRoutes());
    routes.push_back(shellRoute(config));
    return routes;
}

RouterConfig appRouterConfig(AuthSessionSource &session, AppConfigAccess &config)
{
    RouterConfig routerConfig;
    routerConfig.initialLocation = kSplashLocation;
    routerConfig.routes = appRoutes(config);
    // The session is asked on each evaluation, so a sign-in or sign-out takes effect without
    // building the configuration again.
    routerConfig.redirect = [&session](const RouteState &state) {
        return appRedirect(state.path, session.hasCurrentSession());
    };
    routerConfig.redirectLimit = 5;
    routerConfig.errorFallbackLocation = QStringLiteral("/");
    return routerConfig;
}

} // namespace corvella
