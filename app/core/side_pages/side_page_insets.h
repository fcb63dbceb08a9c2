#pragma once

namespace corvella {

// Where a side page's content goes inside the window.
struct SidePageInsets
{
    // Room left for the sidebar.
    double left = 0;
    // Room left for the recording dock.
    double bottom = 0;
    // The bottom safe-area inset the content still has to keep clear itself.
    double contentSafeBottom = 0;
    // The width of the page's content area.
    double areaWidth = 0;

    bool operator==(const SidePageInsets &) const = default;
};

// A side page stands right of the sidebar (nothing when it is its navigator's first page, so nothing lies
// beside it) and above the dock; while the dock shows, it covers the safe area at the bottom, so the content
// drops that inset.
SidePageInsets sidePageInsets(bool firstRoute, double windowWidth, bool foldNav, bool collapsed, double dockHeight,
    double safeAreaBottom);

} // namespace corvella
