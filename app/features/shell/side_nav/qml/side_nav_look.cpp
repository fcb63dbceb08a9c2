/*
 * Picks each sidebar colour from fixed values by the dark flag, and for ink also by selection. The
 * functions are static and stateless, so QML must call them again when the theme changes.
 */
#include "features/shell/side_nav/qml/side_nav_look.h"

namespace corvella {

namespace {

QColor withAlpha(QRgb rgb, double alpha)
{
    // QColor::fromRgb ignores the alpha byte and gives an opaque colour, so the opacity has to be
    // set afterwards.
    QColor color = QColor::fromRgb(rgb);
    color.setAlphaF(float(alpha));
    return color;
}

} // namespace

QColor SideNavLook::ink(bool selected, bool dark)
{
    if (selected)
        return QColor::fromRgb(dark ? 0xFF5FD4DA : 0xFF1A7278);
    return QColor::fromRgb(dark ? 0xFFCEDAE5 : 0xFF3C5872);
}

QColor SideNavLook::selectedFill(bool dark)
{
    return dark ? withAlpha(0xFF1A7278, 0.22) : withAlpha(0xFFD0F4F5, 0.70);
}

QColor SideNavLook::hoverFill(bool dark)
{
    return dark ? withAlpha(0xFFFFFFFF, 0.05) : withAlpha(0xFF0E2238, 0.06);
}

QColor SideNavLook::accent(bool dark)
{
    return QColor::fromRgb(dark ? 0xFF5FD4DA : 0xFF36B7B9);
}

QColor SideNavLook::muted(bool dark)
{
    return dark ? withAlpha(0xFFCEDAE5, 0.6) : withAlpha(0xFF3C5872, 0.65);
}

} // namespace corvella
