/*
 * Picks the body's colours for dark or light; label and faint use the same two colours the other
 * way round.
 */
#include "features/notes/body/qml/note_body_look.h"

namespace corvella {

QColor NoteBodyLook::label(bool dark)
{
    return QColor(dark ? 0x8aa0b4 : 0x465f78);
}

QColor NoteBodyLook::faint(bool dark)
{
    return QColor(dark ? 0x465f78 : 0x8aa0b4);
}

QColor NoteBodyLook::dateLine(bool dark)
{
    return QColor(dark ? 0xa6b8c9 : 0x465f78);
}

QColor NoteBodyLook::cardFill(bool dark)
{
    // White at 3% opacity lets the dark background show through, whereas the light card is opaque.
    return dark ? QColor::fromRgbF(1, 1, 1, 0.03) : QColor(Qt::white);
}

QColor NoteBodyLook::cardBorder(bool dark)
{
    return dark ? QColor::fromRgbF(1, 1, 1, 0.06) : QColor(0xe3eaf0);
}

QColor NoteBodyLook::headerRule(bool dark)
{
    return dark ? QColor::fromRgbF(1, 1, 1, 0.06) : QColor(0xeef3f7);
}

} // namespace corvella
