/*
 * Turns a permission row's flags into the one part shown at its end, and the dark flag into panel
 * and row colours; it keeps no state.
 */
#include "features/mac/qml/mac_permission_look.h"

namespace corvella {

int MacPermissionLook::trailing(bool hasTrailing, bool allowed, bool busy)
{
    if (hasTrailing)
        return Custom;
    if (allowed)
        return Allowed;
    if (busy)
        return Busy;
    return Action;
}

QColor MacPermissionLook::picturePanel(bool dark)
{
    return QColor::fromRgb(dark ? 0xFF2A2F36 : 0xFFF0F1F3);
}

QColor MacPermissionLook::pictureRow(bool dark)
{
    return QColor::fromRgb(dark ? 0xFF1E2228 : 0xFFFFFFFF);
}

} // namespace corvella
