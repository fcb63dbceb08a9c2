#pragma once

#include "providers/provider_scope.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

namespace corvella {

class Preferences;

// Sidebar widths in logical pixels.
inline constexpr double kSideNavFullWidth = 264;
inline constexpr double kSideNavRailWidth = 84;
// Below this window width there is no sidebar; below the second the sidebar is always a rail; below the
// third a page that folds the sidebar shows it as a rail.
inline constexpr double kSideNavMinWindowWidth = 600;
inline constexpr double kSideNavFullMinWindowWidth = 905;
inline constexpr double kSideNavFoldBelowWidth = 1100;

// The rail rule: narrow wide windows, a sidebar the user collapsed, and a folding page below 1100 show the
// rail.
bool sideNavIsRail(bool collapsed, bool fold, double windowWidth);
// What the sidebar takes of the window's width: 0 (no sidebar), the rail's or the full width.
double sideNavWidth(bool collapsed, double windowWidth, bool fold);

// The sidebar's layout state, shared by the shell, the side pages and the recording dock.
class SideNavLayout : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool collapsed READ collapsed NOTIFY collapsedChanged)
    Q_PROPERTY(double dockHeight READ dockHeight WRITE setDockHeight NOTIFY dockHeightChanged)
public:
    inline static const QString kCollapsedKey = QStringLiteral("sidebar_collapsed");

    // preferences may be null (nothing is read or stored then).
    explicit SideNavLayout(Preferences *preferences, QObject *parent = nullptr);

    bool collapsed() const { return m_collapsed; }
    // The recording dock's measured height; only the dock writes it, 0 when it is not shown.
    double dockHeight() const { return m_dockHeight; }
    void setDockHeight(double height);

    // Reads the stored collapsed flag (missing: expanded). Start-up awaits it before the root view starts; a
    // failure leaves the sidebar expanded.
    QCoro::Task<void> restore();
    // Flips collapsed at once and stores the new value after the current event, without waiting; a failed
    // write keeps the flag for this run only.
    Q_INVOKABLE void toggle();

    Q_INVOKABLE bool isRail(bool fold, double windowWidth) const;
    Q_INVOKABLE double width(double windowWidth, bool fold = false) const;

signals:
    void collapsedChanged();
    void dockHeightChanged();

private:
    void setCollapsed(bool collapsed);

    Preferences *m_preferences;
    bool m_collapsed = false;
    double m_dockHeight = 0;
};

extern const Provider<SideNavLayout> sideNavLayoutProvider;

} // namespace corvella
