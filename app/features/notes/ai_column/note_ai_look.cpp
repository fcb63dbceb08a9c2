/*
 * Computes theme-dependent colours as stateless functions of a dark flag and, for the tiles, the
 * caller's primary colour, either picking a fixed colour per theme or thinning a base colour
 * through two small alpha helpers.
 */
#include "features/notes/ai_column/note_ai_look.h"

#include "features/notes/detail/note_detail_look.h"

#include <QKeySequence>

namespace corvella {

namespace {
QColor alpha(QColor color, double a)
{
    // The alpha is a fraction from 0 to 1 and replaces the one the colour had, so 0.70 means 70%
    // opaque whatever came in.
    color.setAlphaF(float(a));
    return color;
}
QColor whiteAt(double a)
{
    return alpha(Qt::white, a);
}
} // namespace

QColor NoteAiLook::askAiFill(bool dark)
{
    return alpha(NoteDetailLook::tealInk(dark), dark ? 0.16 : 0.10);
}

QColor NoteAiLook::askAiKeyCap(bool dark)
{
    return alpha(NoteDetailLook::tealInk(dark), 0.70);
}

QColor NoteAiLook::divider(bool dark)
{
    return dark ? QColor(0x17, 0x28, 0x39) : QColor(0xE3, 0xEA, 0xF0);
}

QColor NoteAiLook::tileLabel(bool dark)
{
    return dark ? QColor(0xEE, 0xF3, 0xF7) : QColor(0x17, 0x28, 0x39);
}

QColor NoteAiLook::tileFill(bool dark, bool ticked, const QColor &primary)
{
    // A ticked tile tints the primary colour, 0.14 dark and 0.08 light; an unticked one ignores it
    // and is 3% white on dark, opaque white on light.
    if (ticked)
        return alpha(primary, dark ? 0.14 : 0.08);
    return dark ? whiteAt(0.03) : QColor(Qt::white);
}

QColor NoteAiLook::tileBorder(bool dark, bool ticked, const QColor &primary)
{
    if (ticked)
        return alpha(primary, dark ? 0.40 : 0.30);
    return dark ? whiteAt(0.09) : QColor(0xE3, 0xEA, 0xF0);
}

QColor NoteAiLook::tileIconFill(bool dark, const QColor &primary)
{
    return alpha(primary, dark ? 0.16 : 0.12);
}

QColor NoteAiLook::chevron(bool dark)
{
    return dark ? QColor(0x46, 0x5F, 0x78) : QColor(0x8A, 0xA0, 0xB4);
}

QColor NoteAiLook::skeletonBar(bool dark)
{
    return dark ? whiteAt(0.05) : QColor(0xEE, 0xF3, 0xF7);
}

QColor NoteAiLook::destructive()
{
    return QColor(0xB4, 0x23, 0x18);
}

QString NoteAiLook::toggleShortcutText()
{
    return QKeySequence(Qt::CTRL | Qt::Key_J).toString(QKeySequence::NativeText);
}

} // namespace corvella
