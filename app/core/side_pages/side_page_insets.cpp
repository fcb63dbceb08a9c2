/*
 * Turns sidebar width and dock height into page margins: an unfolded, uncollapsed page in a 1000
 * wide window with a 60 high dock gets left 264, bottom 60, areaWidth 736.
 */
#include "core/side_pages/side_page_insets.h"

#include "core/side_pages/side_nav_layout.h"

namespace corvella {

SidePageInsets sidePageInsets(bool firstRoute, double windowWidth, bool foldNav, bool collapsed, double dockHeight,
    double safeAreaBottom)
{
    SidePageInsets insets;
    insets.left = firstRoute ? 0 : sideNavWidth(collapsed, windowWidth, foldNav);
    insets.bottom = dockHeight > 0 ? dockHeight : 0;
    insets.contentSafeBottom = dockHeight > 0 ? 0 : safeAreaBottom;
    insets.areaWidth = windowWidth - insets.left;
    return insets;
}

} // namespace corvella
