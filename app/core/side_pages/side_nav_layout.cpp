/*
 * Chooses between no sidebar, the narrow rail and the full sidebar from the window width, the
 * page's fold wish and the user's collapsed flag. The two free functions hold the width rules
 * without any state, and SideNavLayout passes its own flag into them. Restoring and toggling both
 * go through setCollapsed, so observers are notified only when the flag really changes.
 */
#include "core/side_pages/side_nav_layout.h"

#include "core/providers/platform_providers.h"
#include "logging/log.h"
#include "preferences/preferences.h"

#include <QTimer>

namespace corvella {

bool sideNavIsRail(bool collapsed, bool fold, double windowWidth)
{
    // With fold false and not collapsed, 904 gives the rail and 905 the full sidebar; with fold
    // true the full one starts at 1100.
    if (windowWidth < kSideNavFullMinWindowWidth)
        return true;
    if (collapsed)
        return true;
    return fold && windowWidth < kSideNavFoldBelowWidth;
}

double sideNavWidth(bool collapsed, double windowWidth, bool fold)
{
    // This check must come first, because sideNavIsRail also answers true at 599, where the width
    // has to be 0.
    if (windowWidth < kSideNavMinWindowWidth)
        return 0;
    return sideNavIsRail(collapsed, fold, windowWidth) ? kSideNavRailWidth : kSideNavFullWidth;
}

SideNavLayout::SideNavLayout(Preferences *preferences, QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
{
}

void SideNavLayout::setDockHeight(double height)
{
    // qFuzzyCompare is relative and unusable against 0, the height of a hidden dock, so both sides
    // are shifted by 1.
    if (qFuzzyCompare(m_dockHeight + 1, height + 1))
        return;
    m_dockHeight = height;
    emit dockHeightChanged();
}

QCoro::Task<void> SideNavLayout::restore()
{
    try {
        setCollapsed(m_preferences && m_preferences->getBool(kCollapsedKey).value_or(false));
    } catch (const std::exception &error) {
        logLine(QStringLiteral("SideNavLayout"), QStringLiteral("restore failed: ") + QString::fromLocal8Bit(error.what()));
        setCollapsed(false);
    }
    co_return;
}

void SideNavLayout::toggle()
{
    setCollapsed(!m_collapsed);
    if (!m_preferences)
        return;
    const bool value = m_collapsed;
    // The value is captured per toggle, and the context object drops the write if this layout is
    // destroyed first.
    QTimer::singleShot(0, this, [this, value] {
        if (!m_preferences->setBool(kCollapsedKey, value))
            logLine(QStringLiteral("SideNavLayout"), QStringLiteral("collapsed flag not stored"));
    });
}

bool SideNavLayout::isRail(bool fold, double windowWidth) const
{
    return sideNavIsRail(m_collapsed, fold, windowWidth);
}

double SideNavLayout::width(double windowWidth, bool fold) const
{
    return sideNavWidth(m_collapsed, windowWidth, fold);
}

void SideNavLayout::setCollapsed(bool collapsed)
{
    if (m_collapsed == collapsed)
        return;
    m_collapsed = collapsed;
    emit collapsedChanged();
}

const Provider<SideNavLayout> sideNavLayoutProvider{"sideNavLayoutProvider", [](ProviderScope &scope) {
    return std::make_unique<SideNavLayout>(&scope.read(preferencesProvider));
}};

} // namespace corvella
