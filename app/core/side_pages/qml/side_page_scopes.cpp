/*
 * Tells QML items where they sit among side pages and ties a page's pop guard to the router. The
 * two attached types each own an AncestorTracker, which walks up the parent chain to the nearest
 * item of one type and signals when that result changes. SidePagePlacement joins its own inputs
 * with the shared sidebar state and hands both to sidePageInsets. PopGuardItem does its own walk,
 * for a page key, and registers its guard with the router under that key.
 */
#include "core/side_pages/qml/side_page_scopes.h"

#include "core/router/app_router.h"
#include "core/side_pages/qml/side_pages_singletons.h"
#include "core/side_pages/side_nav_layout.h"
#include "core/side_pages/side_page_insets.h"

#include <QQuickWindow>

namespace corvella {

namespace {

// A routed page's view names its page by this property.
constexpr const char *kPageKeyProperty = "routePageKey";

} // namespace

AncestorTracker::AncestorTracker(QObject *attachee, Match match, QObject *parent)
    : QObject(parent)
    , m_item(qobject_cast<QQuickItem *>(attachee))
    , m_match(std::move(match))
{
    // An attachee that is not an item leaves m_item null, and the lookup then finds nothing.
    if (m_item) {
        connect(m_item, &QQuickItem::parentChanged, this, &AncestorTracker::resolve);
        connect(m_item, &QQuickItem::windowChanged, this, &AncestorTracker::resolve);
    }
    // This first lookup runs before an owner can connect to foundChanged, so an owner has to read
    // found() itself after construction.
    resolve();
}

void AncestorTracker::resolve()
{
    // A frame may move the loader that holds the item rather than the item itself: every ancestor's move counts.
    for (const QMetaObject::Connection &connection : std::as_const(m_ancestorMoves))
        disconnect(connection);
    m_ancestorMoves.clear();
    QQuickItem *found = nullptr;
    for (QQuickItem *up = m_item ? m_item->parentItem() : nullptr; up; up = up->parentItem()) {
        if (m_match(up)) {
            found = up;
            break;
        }
        // Only the ancestors below the match are watched. For an item in A, in B, in the match, A
        // and B are connected here and the item itself in the constructor; a move above the match
        // cannot change which one is nearest.
        m_ancestorMoves << connect(up, &QQuickItem::parentChanged, this, &AncestorTracker::resolve);
    }
    if (found == m_found)
        return;
    m_found = found;
    emit foundChanged();
}

SidePageAreaAttached::SidePageAreaAttached(QObject *attachee)
    : QObject(attachee)
    , m_tracker(new AncestorTracker(attachee, [](QQuickItem *item) { return qobject_cast<SidePageArea *>(item) != nullptr; }, this))
{
    connect(m_tracker, &AncestorTracker::foundChanged, this, &SidePageAreaAttached::follow);
    // The tracker signals only when its match changes. An item that changes windows while its
    // match stays the same, or stays absent, needs this connection to follow the new window's
    // width.
    if (QQuickItem *item = m_tracker->item())
        connect(item, &QQuickItem::windowChanged, this, &SidePageAreaAttached::follow);
    follow();
}

double SidePageAreaAttached::width() const
{
    // The cast holds because the tracker's match accepts nothing but a SidePageArea.
    auto *area = static_cast<SidePageArea *>(m_tracker->found());
    // In a 1200 wide window, an area 800 wide gives 800 while active and 1200 while inactive.
    if (area && area->active())
        return area->width();
    QQuickItem *item = m_tracker->item();
    return item && item->window() ? item->window()->width() : 0;
}

void SidePageAreaAttached::follow()
{
    // The old connections go first; otherwise an area or window the item has left would go on
    // raising widthChanged.
    disconnect(m_areaWidth);
    disconnect(m_windowWidth);
    disconnect(m_areaActive);
    if (auto *area = static_cast<SidePageArea *>(m_tracker->found())) {
        m_areaWidth = connect(area, &QQuickItem::widthChanged, this, &SidePageAreaAttached::widthChanged);
        m_areaActive = connect(area, &SidePageArea::activeChanged, this, &SidePageAreaAttached::widthChanged);
    }
    if (QQuickItem *item = m_tracker->item(); item && item->window())
        m_windowWidth = connect(item->window(), &QWindow::widthChanged, this, &SidePageAreaAttached::widthChanged);
    // Raised without comparing widths, since it also notifies for `inside`, which can change while
    // the width stays equal.
    emit widthChanged();
}

void SidePageArea::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    emit activeChanged();
}

SidePagePlacement::SidePagePlacement(QObject *parent)
    : QObject(parent)
{
}

SideNavLayout *SidePagePlacement::layout()
{
    // Looked up on first use, because QML has not yet given the object an engine while its
    // constructor runs. Without an engine nothing is stored, so the next read tries again.
    if (!m_layout) {
        if (QQmlEngine *engine = qmlEngine(this)) {
            m_layout = &sidePagesScopeOf(engine).read(sideNavLayoutProvider);
            connect(m_layout, &SideNavLayout::collapsedChanged, this, &SidePagePlacement::changed);
            connect(m_layout, &SideNavLayout::dockHeightChanged, this, &SidePagePlacement::changed);
        }
    }
    return m_layout;
}

void SidePagePlacement::setFirstRoute(bool first)
{
    if (m_firstRoute == first)
        return;
    m_firstRoute = first;
    emit changed();
}

void SidePagePlacement::setWindowWidth(double width)
{
    // qFuzzyCompare compares relatively and is no use against 0, hence the 1 added to both sides:
    // 0 and 0 become 1 and 1, which are equal, while 0 and 1200 become 1 and 1201, which differ.
    if (qFuzzyCompare(m_windowWidth + 1, width + 1))
        return;
    m_windowWidth = width;
    emit changed();
}

void SidePagePlacement::setFoldNav(bool fold)
{
    if (m_foldNav == fold)
        return;
    m_foldNav = fold;
    emit changed();
}

SidePageInsets SidePagePlacement::insets() const
{
    // Desktop windows have no bottom safe area.
    SideNavLayout *nav = const_cast<SidePagePlacement *>(this)->layout();
    // Until the layout is found, the sidebar counts as not collapsed and the dock as 0 high.
    return sidePageInsets(m_firstRoute, m_windowWidth, m_foldNav, nav && nav->collapsed(), nav ? nav->dockHeight() : 0, 0);
}

double SidePagePlacement::left() const
{
    return insets().left;
}

double SidePagePlacement::bottom() const
{
    return insets().bottom;
}

double SidePagePlacement::areaWidth() const
{
    return insets().areaWidth;
}

PaneRootAttached::PaneRootAttached(QObject *attachee)
    : QObject(attachee)
    , m_tracker(new AncestorTracker(attachee, [](QQuickItem *item) { return qobject_cast<PaneRoot *>(item) != nullptr; }, this))
{
    connect(m_tracker, &AncestorTracker::foundChanged, this, &PaneRootAttached::presentChanged);
}

PopGuardItem::PopGuardItem(QQuickItem *parent)
    : QQuickItem(parent)
    , m_guard(new PopGuard(this))
{
    connect(m_guard, &PopGuard::canPopChanged, this, &PopGuardItem::canPopChanged);
    connect(m_guard, &PopGuard::popRefused, this, &PopGuardItem::popRefused);
}

PopGuardItem::~PopGuardItem() = default;

void PopGuardItem::componentComplete()
{
    // The base call must come first: it sets the state that isComponentComplete() reports. Parent
    // changes before this point are ignored by itemChange, so the first lookup happens here.
    QQuickItem::componentComplete();
    attach();
}

void PopGuardItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemParentHasChanged && isComponentComplete())
        attach();
}

void PopGuardItem::attach()
{
    QString key;
    for (QQuickItem *up = parentItem(); up; up = up->parentItem()) {
        // An item without the property gives an invalid value; that and an empty key both let the
        // walk go on upwards.
        const QVariant named = up->property(kPageKeyProperty);
        if (named.isValid() && !named.toString().isEmpty()) {
            key = named.toString();
            break;
        }
    }
    if (key == m_pageKey)
        return;
    // Leaving before m_pageKey is changed lets a later parent change try again.
    QQmlEngine *engine = qmlEngine(this);
    if (!engine)
        return;
    Router &router = sidePagesScopeOf(engine).read(appRouterProvider).router();
    // The guard is taken off the old page before it is set on the new one. Moving from page "a" to
    // "b" clears "a" and then registers "b"; moving out of any page only clears.
    if (!m_pageKey.isEmpty())
        router.setPopGuard(m_pageKey, nullptr);
    m_pageKey = key;
    if (!m_pageKey.isEmpty())
        router.setPopGuard(m_pageKey, m_guard);
    emit pageKeyChanged();
}

} // namespace corvella
