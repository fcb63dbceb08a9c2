/*
 * Gives the palette's translucent colours, with a separate opacity for dark and light.
 */
#include "features/search/palette/palette_look.h"

#include "core/theme/app_colors.h"

namespace corvella {

QColor PaletteLook::barrier(bool dark)
{
    // The alpha rounds to 89 in dark and 41 in light.
    return dark ? QColor(0, 0, 0, qRound(0.35 * 255)) : QColor(0x0E, 0x22, 0x38, qRound(0.16 * 255));
}

QColor PaletteLook::selectedFill(bool dark)
{
    QColor fill = AppColors::teal(dark);
    fill.setAlphaF(dark ? 0.16f : 0.10f);
    return fill;
}

} // namespace corvella
