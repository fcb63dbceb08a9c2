#pragma once

#include "core/router/app_screens.h"
#include "router/route_config.h"

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvella {

class AppConfigAccess;
class AuthSessionSource;

// Where the app starts, and stands until the splash has decided where to go.
inline constexpr QLatin1String kSplashLocation{"/splash"};
// Where the splash leads: the notes with a session, the sign-in screen without one.
QString locationAfterSplash(bool signedIn);

// Routed pages are side pages from this media width on, full pages below it.
inline constexpr double kSidePageMinWidth = 600;
// The chat and settings pages use two panes from this width on.
inline constexpr double kTwoPaneMinWidth = 905;

// How a new conversation starts (passed as the extra of "/conversation/new").
struct NewChatArgs
{
    // "all" for the whole library.
    QString scope = QStringLiteral("all");
    QStringList noteIds;
    bool autofocus = false;
    // The title the conversation takes when its first question creates it (a prompt's label); empty: the
    // question's own.
    QString title;

    QVariantMap toVariantMap() const;
};

// Options of a side page: the sidebar entry to highlight, whether the sidebar may fold to a rail, and the
// family of side pages that close together.
struct SidePageOptions
{
    // none, more, chat, translate or dictation.
    QString place = QStringLiteral("none");
    bool foldNav = false;
    QString group;
};

// The settings-list entry a settings page selects.
enum class SettingsRow { account, macDictation, macGeneral, macRecording, notifications, rewards, styles, vocabulary, whatsNew };
QString settingsRowName(SettingsRow row);

// The sign-in redirects, on a location's path: "/splash" stays; signed out, anything outside "/auth" goes
// to "/auth/login"; signed in, anything inside "/auth" goes to "/".
std::optional<QString> appRedirect(const QString &path, bool signedIn);

// A screen shown as a standard full page at every width.
RoutePage plainPage(const RouteState &state, AppScreen screen, QVariantMap properties = {});
// A screen shown as a side page from kSidePageMinWidth, a full page below.
RoutePage sidePage(const RouteState &state, const PageContext &context, AppScreen screen, QVariantMap properties = {},
    SidePageOptions options = {});
// A settings page: a side page of the settings group that shows the two-pane settings layout from
// kTwoPaneMinWidth. root false marks a page that lies below another settings page.
RoutePage settingsPage(const RouteState &state, const PageContext &context, SettingsRow row, AppScreen screen,
    bool root = true);
RoutePage notePage(const RouteState &state, const PageContext &context);

// The app's routes, in the order they are tried, with the shell of four tabs last. The fourth tab reads the
// configuration each time its page is built.
std::vector<RouteNode> appRoutes(AppConfigAccess &config);
// The whole router set-up: routes, redirect rule over the session, initial location "/splash", at most five
// redirects in a row, the error page going on to "/".
RouterConfig appRouterConfig(AuthSessionSource &session, AppConfigAccess &config);

} // namespace corvella

Q_DECLARE_METATYPE(corvella::NewChatArgs)
