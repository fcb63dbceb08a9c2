/*
 * Fixed ARGB colours, alpha in the top byte; only the strip's base varies, with dark.
 */
#include "features/who_spoke/qml/who_spoke_look.h"

namespace corvella {

QColor WhoSpokeLook::stripBase(bool dark)
{
    return QColor::fromRgba(dark ? 0xFF172839 : 0xFFEEF3F7);
}

QColor WhoSpokeLook::badgeAmber()
{
    return QColor::fromRgba(0xFFD97706);
}

QColor WhoSpokeLook::badgeTint()
{
    // Alpha 0x29 is 41 of 255, about 16%, so the background shows through.
    return QColor::fromRgba(0x29F59E0B);
}

} // namespace corvella
