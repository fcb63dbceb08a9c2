/*
 * Picks each colour of the summary views for the light or the dark theme, either as a fixed opaque
 * colour or as a base colour with an opacity of its own.
 */
#include "features/notes/summarize/summarize_look.h"

namespace corvella {

namespace {
// fromRgb ignores the alpha byte, so the opacity comes from the alpha argument alone, from 0 to 1:
// 0xFF1A7278 with 0.22 is that colour at 22 percent, not opaque.
QColor withAlpha(QRgb rgb, double alpha)
{
    QColor colour = QColor::fromRgb(rgb);
    colour.setAlphaF(float(alpha));
    return colour;
}
constexpr QRgb kTeal = 0xFF36B7B9;
} // namespace

QColor SummarizeLook::promptFill(bool dark)
{
    return dark ? withAlpha(0xFF1A7278, 0.22) : QColor::fromRgba(0xFFE8F6F6);
}

QColor SummarizeLook::promptBorder(bool dark)
{
    return dark ? withAlpha(kTeal, 0.45) : withAlpha(0xFF1A7278, 0.35);
}

QColor SummarizeLook::promptInk(bool dark)
{
    return dark ? QColor::fromRgba(0xFF7FD8DA) : QColor::fromRgba(0xFF12595E);
}

QColor SummarizeLook::panelFill(bool dark)
{
    return withAlpha(kTeal, dark ? 0.08 : 0.05);
}

QColor SummarizeLook::panelBorder(bool dark)
{
    return withAlpha(kTeal, dark ? 0.30 : 0.22);
}

QColor SummarizeLook::skeletonBar(bool dark)
{
    return dark ? withAlpha(0xFFFFFFFF, 0.08) : withAlpha(0xFF0F172A, 0.07);
}

QColor SummarizeLook::mutedInk(bool dark)
{
    return dark ? withAlpha(0xFFFFFFFF, 0.6) : withAlpha(0xFF0F172A, 0.6);
}

} // namespace corvella
