#include "features/notes/import_banner/import_banner_look.h"

namespace corvella {

namespace {
QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}
} // namespace

QColor ImportBannerLook::boxFill(const QColor &color, bool dark)
{
    return withAlpha(color, dark ? 0.10 : 0.06);
}

QColor ImportBannerLook::boxBorder(const QColor &color)
{
    return withAlpha(color, 0.25);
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
