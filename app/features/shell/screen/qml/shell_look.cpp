/*
 * Picks a navigation item's ink from four fixed opaque colours, by selection first and then by
 * brightness.
 */
#include "features/shell/screen/qml/shell_look.h"

namespace corvella {

QColor ShellLook::navInk(bool selected, bool dark)
{
    if (selected)
        return QColor::fromRgb(dark ? 0xFF5FD4DA : 0xFF1A7278);
    return QColor::fromRgb(dark ? 0xFFA6B8C9 : 0xFF3C5872);
}

} // namespace corvella
