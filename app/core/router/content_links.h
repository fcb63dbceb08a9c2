#pragma once

#include "core/router/content_link.h"
#include "core/utils/external_link.h"
#include "providers/provider.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace corvella {

class AppConfigAccess;
class ContentLinkRequests;
class ImportEntryOpener;
class RouteNavigation;

// Where the app's web pages, its download page and its support mailbox are: values of the deployment.
struct ContentLinkAddresses
{
    // `WEB_BASE_URL`; "https://" is put in front when it does not begin with "http".
    QString webBase;
    // Where "rate_app" and "share_app" send people; the web base's "/download" when empty.
    QString downloadPage;
    // The mailbox of "contact_support"; "support@" and the web base's host when empty.
    QString supportMailbox;

    // From the environment file: `WEB_BASE_URL`, `DOWNLOAD_PAGE_URL` and `SUPPORT_EMAIL`.
    static ContentLinkAddresses fromEnv();
};

// Carries out content links and the named buttons of banners and content blocks. A context is the object the
// link was tapped in; once it is gone, in-app steps are skipped. Nothing here throws.
class ContentLinks
{
public:
    ContentLinks(RouteNavigation &navigation, AppConfigAccess &config, ImportEntryOpener &imports,
                 ContentLinkRequests &requests, ContentLinkAddresses addresses, UrlOpener opener = {});

    void openContentLink(QPointer<QObject> context, const QString &link);
    // value: trimmed; a missing value is empty.
    void executeCtaAction(QPointer<QObject> context, const QString &action, const QString &value = {});

    // The text "share_app" offers, in the current app language.
    QString shareAppText() const;

private:
    void goCommunityHub(const QPointer<QObject> &context);
    void openWeb(const QString &route);
    // Hands an allowed outside address to the desktop's opener, once. Refusals and failures are logged by the
    // link's kind only; the user sees nothing.
    void launch(const QUrl &address);
    QUrl storeUrl() const;
    QUrl supportUrl() const;

    RouteNavigation &m_navigation;
    AppConfigAccess &m_config;
    ImportEntryOpener &m_imports;
    ContentLinkRequests &m_requests;
    ContentLinkAddresses m_addresses;
    UrlOpener m_opener;
};

extern const Provider<ContentLinks> contentLinksProvider;

} // namespace corvella
