#include "main/hand_over_inbox.h"

#include "core/router/app_routes.h"
#include "core/router/content_link.h"
#include "core/router/content_links.h"
#include "domain/imports/intake/opened_files.h"
#include "logging/log.h"
#include "providers/provider_scope.h"
#include "router/router.h"

#include <QCoreApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QUrl>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("ContentLinks");
const QString kScheme = QStringLiteral("corvella");

} // namespace

HandOverInbox::HandOverInbox(QQmlApplicationEngine &engine)
    : QObject(&engine)
    , m_engine(engine)
{
}

HandOverInbox &HandOverInbox::of(QQmlApplicationEngine &engine)
{
    if (auto *inbox = engine.findChild<HandOverInbox *>(QString(), Qt::FindDirectChildrenOnly))
        return *inbox;
    return *new HandOverInbox(engine);
}

std::optional<QString> HandOverInbox::contentLinkOf(const QString &appLink)
{
    const QUrl url(appLink.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(kScheme, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    // "corvella://notes/abc" names "notes" as its host; "corvella:/notes/abc" has it in the path.
    QString link = QLatin1Char('/') + url.host(QUrl::FullyEncoded) + url.path(QUrl::FullyEncoded);
    link.replace(QRegularExpression(QStringLiteral("^/+")), QStringLiteral("/"));
    if (url.hasQuery())
        link += QLatin1Char('?') + url.query(QUrl::FullyEncoded);
    return link;
}

void HandOverInbox::deliver(const QString &message)
{
    raiseWindow();
    if (message.isEmpty())
        return;
    const QUrl url(message);
    if (url.isLocalFile()) {
        m_pendingFiles << url.toLocalFile();
        queuePendingFiles();
        return;
    }
    const std::optional<QString> link = contentLinkOf(message);
    if (!link) {
        logLine(kTag, QStringLiteral("ignored a handed-over message that is no link of the app"));
        return;
    }
    // Another program wrote it: only the app's own routes and web pages may come of it.
    const ContentLinkKind kind = resolveContentLink(*link).kind;
    if (kind == ContentLinkKind::external || kind == ContentLinkKind::none) {
        logLine(kTag, QStringLiteral("ignored a handed-over link that leads nowhere in the app"));
        return;
    }
    // The newest link wins: a person who clicked twice wants the second place.
    m_pendingLink = *link;
    openPendingLink();
}

void HandOverInbox::takeStartArguments(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments.at(i).startsWith(kScheme + QLatin1Char(':'), Qt::CaseInsensitive)) {
            deliver(arguments.at(i));
            return;
        }
    }
}

void HandOverInbox::attachScope(ProviderScope &scope)
{
    m_scope = &scope;
    queuePendingFiles();
    openPendingLink();
}

void HandOverInbox::queuePendingFiles()
{
    if (!m_scope)
        return;
    // The import takes only an existing file of a type it reads, as for a file the app was started with.
    for (const QString &file : std::exchange(m_pendingFiles, {}))
        queueFileOpenedWithApp(*m_scope, {QCoreApplication::applicationFilePath(), file});
}

void HandOverInbox::routerReady(Router &router)
{
    if (m_router == &router)
        return;
    m_router = &router;
    connect(&router, &Router::locationChanged, this, &HandOverInbox::openPendingLink);
    openPendingLink();
}

void HandOverInbox::openPendingLink()
{
    if (!m_pendingLink || !m_router || !m_scope)
        return;
    // The splash decides first where the start goes (the notes, or the sign-in); the link follows.
    const QString location = m_router->location();
    if (location.isEmpty() || location == kSplashLocation)
        return;
    const QString link = *std::exchange(m_pendingLink, std::nullopt);
    m_scope->read(contentLinksProvider).openContentLink(m_router.data(), link);
}

void HandOverInbox::raiseWindow()
{
    for (QObject *root : m_engine.rootObjects()) {
        if (auto *window = qobject_cast<QQuickWindow *>(root)) {
            window->show();
            window->raise();
            window->requestActivate();
            return;
        }
    }
}

} // namespace corvella
