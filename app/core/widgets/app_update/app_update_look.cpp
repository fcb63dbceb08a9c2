/*
 * Computes the update views' icon shadow and badge size, and turns the plain int kinds QML passes
 * back into UpdateBadge kinds for the shared badge lookups.
 */
#include "app_update_look.h"

#include <algorithm>

namespace corvella {

QColor AppUpdateLook::iconShadow()
{
    QColor colour(0xFF021C22u);
    colour.setAlphaF(0.45f);
    return colour;
}

double AppUpdateLook::iconBadgeDiameter(double size)
{
    // A 40 icon gets an 18.4 badge; 24 would give 11.04 and is raised to 14, and 60 would give
    // 27.6 and is cut to 22.
    return std::clamp(0.46 * size, 14.0, 22.0);
}

QColor AppUpdateLook::badgeColour(int kind) const
{
    return UpdateBadge::badgeColour(UpdateBadge::Kind(kind));
}

QUrl AppUpdateLook::badgeIcon(int kind) const
{
    return UpdateBadge::badgeIcon(UpdateBadge::Kind(kind));
}

} // namespace corvella
