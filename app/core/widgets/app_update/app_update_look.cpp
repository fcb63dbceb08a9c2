#include "app_update_look.h"

namespace corvella {

QColor AppUpdateLook::iconShadow()
{
    QColor colour(0xFF021C22u);
    colour.setAlphaF(0.45f);
    return colour;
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
