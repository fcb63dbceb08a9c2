/*
 * Gives fixed reds: a lighter ink for dark themes, one icon colour for both.
 */
#include "features/notes/overflow/qml/note_overflow_look.h"

namespace corvella {

QColor NoteOverflowLook::destructiveInk(bool dark)
{
    return dark ? QColor(0xf8, 0x71, 0x71) : QColor(0xb4, 0x23, 0x18);
}

QColor NoteOverflowLook::deleteIcon()
{
    return QColor(0xb4, 0x23, 0x18);
}

} // namespace corvella
