/*
 * Gives the banner its colours: the box keeps the given colour's red, green and blue but replaces
 * its alpha, while the two inks are fixed for each theme.
 */
#include "features/notes/import_banner/import_banner_look.h"

namespace corvella {

QColor ImportBannerLook::boxFill(const QColor &color, bool dark)
{
    return QColor(color.red(), color.green(), color.blue(), dark ? 26 : 15);
}

QColor ImportBannerLook::boxBorder(const QColor &color)
{
    return QColor(color.red(), color.green(), color.blue(), 64);
}

QColor ImportBannerLook::errorInk(bool dark)
{
    return dark ? QColor::fromRgba(0xFFF87171) : QColor::fromRgba(0xFFB42318);
}

QColor ImportBannerLook::dismissInk(bool dark)
{
    return dark ? QColor::fromRgba(0xFFE3EAF0) : QColor::fromRgba(0xFF2F4760);
}

} // namespace corvella
