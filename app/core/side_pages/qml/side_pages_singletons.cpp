/*
 * Finds or creates the provider scope of a QML engine and exposes the sidebar's layout state to
 * views. The singleton forwards the layout's signals and changes; its two measuring methods work
 * from their arguments alone.
 */
#include "core/side_pages/qml/side_pages_singletons.h"

#include "core/motion/motion_preference.h"

namespace corvella {

ProviderScope &sidePagesScopeOf(QQmlEngine *engine)
{
    ProviderScope *scope = ProviderScope::ofEngine(engine);
    if (!scope) {
        scope = new ProviderScope(engine);
        // Attached so that later calls for this engine find the same scope and share its state.
        scope->attachTo(engine);
    }
    return *scope;
}

SideNavLayoutSingleton::SideNavLayoutSingleton(SideNavLayout *layout, QObject *parent)
    : QObject(parent)
    , m_layout(layout)
{
    connect(layout, &SideNavLayout::collapsedChanged, this, &SideNavLayoutSingleton::collapsedChanged);
    connect(layout, &SideNavLayout::dockHeightChanged, this, &SideNavLayoutSingleton::dockHeightChanged);
}

SideNavLayoutSingleton *SideNavLayoutSingleton::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    return new SideNavLayoutSingleton(&sidePagesScopeOf(qmlEngine).read(sideNavLayoutProvider), qmlEngine);
}

void SideNavLayoutSingleton::setDockHeight(double height)
{
    if (m_layout)
        m_layout->setDockHeight(height);
}

bool SideNavLayoutSingleton::isRail(bool fold, double windowWidth, bool collapsed) const
{
    // The argument order differs from this method's own, and bool and double convert silently, so
    // a swap would still compile. The same goes for width().
    return sideNavIsRail(collapsed, fold, windowWidth);
}

double SideNavLayoutSingleton::width(double windowWidth, bool fold, bool collapsed) const
{
    return sideNavWidth(collapsed, windowWidth, fold);
}

void SideNavLayoutSingleton::toggle()
{
    if (m_layout)
        m_layout->toggle();
}

} // namespace corvella
