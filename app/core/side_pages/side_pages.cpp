/*
 * Keeps a snapshot of the root navigator's side pages and closes, replaces or pushes pages through
 * the router. A navigator change queues publish, which refreshes the snapshot and emits
 * openChanged. The getters read that snapshot while the closing methods read the live page list,
 * so the two can differ until the queued call has run.
 */
#include "core/side_pages/side_pages.h"

#include "core/recording_strip/recording_state.h"
#include "core/router/app_router.h"
#include "router/router.h"

namespace corvella {

SidePages::SidePages(Router &router, QObject *parent)
    : QObject(parent)
    , m_router(&router)
{
    connect(router.rootNavigator(), &NavigatorModel::pagesChanged, this, &SidePages::schedulePublish);
    // Pages that are there already (a side page restored with the router) are announced like later ones.
    if (!current().isEmpty())
        schedulePublish();
}

QVariantList SidePages::openPages() const
{
    QVariantList list;
    for (const RoutePage &page : m_open)
        list << page.toVariantMap();
    return list;
}

QString SidePages::topPlace() const
{
    return m_open.isEmpty() || m_open.last().place.isEmpty() ? QStringLiteral("none") : m_open.last().place;
}

bool SidePages::topFoldsNav() const
{
    return !m_open.isEmpty() && m_open.last().foldNav;
}

bool SidePages::closeAll()
{
    if (!m_router || current().isEmpty())
        return true;
    bool blocked = false;
    for (;;) {
        const QList<RoutePage> &pages = m_router->rootNavigator()->pageList();
        // The list is read afresh in each round because pop changes it. The size check keeps the
        // navigator's bottom page even if that is a side page.
        if (pages.size() < 2 || !pages.last().sidePage)
            break;
        // The guard is asked here because a plain pop goes ahead without asking; maybePop below
        // runs only after a refusal.
        if (m_router->pageRefusesPop(pages.last().key)) {
            blocked = true;
            break;
        }
        m_router->pop();
    }
    if (blocked) {
        m_router->maybePop();
        return false;
    }
    return true;
}

void SidePages::closeGroup(const QString &group)
{
    if (!m_router)
        return;
    for (;;) {
        const QList<RoutePage> &pages = m_router->rootNavigator()->pageList();
        if (pages.size() < 2 || !pages.last().sidePage || pages.last().group != group)
            return;
        m_router->pop();
    }
}

void SidePages::openInPane(const QString &location, const QString &group, const QVariant &extra)
{
    if (!m_router)
        return;
    // Closing comes before the push, otherwise the new page would be closed with its own group.
    // Only the top of the stack is looked at: with a settings page under a chat page, closing
    // "settings" removes nothing.
    closeGroup(group);
    m_router->push(location, extra);
}

void SidePages::openSettingsPage(const QString &location, double windowWidth)
{
    if (!m_router)
        return;
    if (windowWidth >= kSettingsPaneMinWindowWidth)
        openInPane(location, QStringLiteral("settings"));
    else
        m_router->push(location);
}

void SidePages::openChat(const QString &location, double windowWidth, const QVariant &extra)
{
    if (!m_router)
        return;
    if (chatTwoPane(windowWidth))
        openInPane(location, QStringLiteral("chat"), extra);
    else
        m_router->push(location, extra);
}

QList<RoutePage> SidePages::current() const
{
    QList<RoutePage> pages;
    if (!m_router)
        return pages;
    for (const RoutePage &page : m_router->rootNavigator()->pageList()) {
        if (page.sidePage)
            pages << page;
    }
    return pages;
}

void SidePages::schedulePublish()
{
    // Several navigator changes within one event lead to a single publication.
    if (m_publishQueued)
        return;
    m_publishQueued = true;
    QMetaObject::invokeMethod(this, &SidePages::publish, Qt::QueuedConnection);
}

void SidePages::publish()
{
    // Cleared before the signal, so that a page change made by a listener of openChanged queues
    // another publication instead of being lost.
    m_publishQueued = false;
    m_open = current();
    emit openChanged();
}

void goToNote(Router &router, const QString &location)
{
    router.go(QStringLiteral("/"));
    router.push(location);
}

const Provider<SidePages> openSidePagesProvider{"openSidePagesProvider", [](ProviderScope &scope) {
    auto pages = std::make_unique<SidePages>(scope.read(appRouterProvider).router());
    // The recording strip only needs to know whether any side page is open.
    SidePagesNotifier *flag = &scope.read(sidePagesProvider);
    // With flag as the context object, the connection ends when the notifier is destroyed, so the
    // captured pointer is not used after that.
    QObject::connect(pages.get(), &SidePages::openChanged, flag, [flag, raw = pages.get()] {
        flag->setOpen(!raw->open().isEmpty());
    });
    return pages;
}};

} // namespace corvella
