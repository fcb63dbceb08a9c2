#include "features/notes/append/append_sheet_look.h"

namespace corvella {

namespace {
QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}
} // namespace

QColor AppendSheetLook::panel(bool dark)
{
    return dark ? QColor::fromRgba(0xFF13212F) : QColor::fromRgba(0xFFFFFFFF);
}

QColor AppendSheetLook::actionFill(const QColor &color)
{
    return withAlpha(color, 0.10);
}

QColor AppendSheetLook::actionRing(const QColor &color)
{
    return withAlpha(color, 0.25);
}

QColor AppendSheetLook::timeChip(bool dark)
{
    return dark ? withAlpha(QColor::fromRgba(0xFFFFFFFF), 0.08) : withAlpha(QColor::fromRgba(0xFF0F172A), 0.06);
}

} // namespace corvella
