#include "features/notes/append/append_sheet_look.h"

namespace corvella {

QColor AppendSheetLook::panel(bool dark)
{
    return dark ? QColor::fromRgba(0xFF13212F) : QColor::fromRgba(0xFFFFFFFF);
}

QColor AppendSheetLook::actionFill(const QColor &color)
{
    return QColor(color.red(), color.green(), color.blue(), 26);
}

QColor AppendSheetLook::actionRing(const QColor &color)
{
    return QColor(color.red(), color.green(), color.blue(), 64);
}

QColor AppendSheetLook::timeChip(bool dark)
{
    // White at 8 % on the dark panel, ink at 6 % on the light one.
    return dark ? QColor::fromRgba(0x14FFFFFF) : QColor::fromRgba(0x0F0F172A);
}

} // namespace corvella
