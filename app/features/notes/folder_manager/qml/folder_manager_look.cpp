/*
 * Gives QML fixed colours; where the themes differ the caller passes the dark flag on each call,
 * as no theme is kept here.
 */
#include "folder_manager_look.h"

namespace corvella {

QColor FolderManagerLook::danger(bool dark)
{
    return dark ? QColor(0xF8, 0x71, 0x71) : QColor(0xB4, 0x23, 0x18);
}

QColor FolderManagerLook::deleteDialogIcon()
{
    return QColor(0xB4, 0x23, 0x18);
}

QColor FolderManagerLook::dragSurface(bool dark)
{
    return dark ? QColor(0x17, 0x28, 0x39) : QColor(0xF4, 0xF8, 0xFA);
}

QColor FolderManagerLook::unfiled(bool dark)
{
    return dark ? QColor(0xCE, 0xDA, 0xE5) : QColor(0x3C, 0x58, 0x72);
}

} // namespace corvella
