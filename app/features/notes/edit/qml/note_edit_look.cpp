/*
 * Picks the note editor's fixed colours: lighter shades for a dark theme, darker ones for a light
 * theme.
 */
#include "features/notes/edit/qml/note_edit_look.h"

namespace corvella {

QColor NoteEditLook::toolInk(bool dark)
{
    return dark ? QColor(0xce, 0xda, 0xe5) : QColor(0x3c, 0x58, 0x72);
}

QColor NoteEditLook::saveTick(bool dark)
{
    return dark ? QColor(0x5f, 0xd4, 0xda) : QColor(0x1a, 0x72, 0x78);
}

QColor NoteEditLook::discardIcon()
{
    return QColor(0xb4, 0x23, 0x18);
}

} // namespace corvella
