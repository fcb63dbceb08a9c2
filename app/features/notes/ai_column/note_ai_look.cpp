#include "features/notes/ai_column/note_ai_look.h"

#include <QKeySequence>

namespace corvella {

namespace {
QColor alpha(QColor color, double a)
{
    color.setAlphaF(float(a));
    return color;
}
QColor whiteAt(double a)
{
    return alpha(Qt::white, a);
}
} // namespace

QColor NoteAiLook::accent(bool dark)
{
    return dark ? QColor(0x5F, 0xD4, 0xDA) : QColor(0x1A, 0x72, 0x78);
}

QColor NoteAiLook::askAiFill(bool dark)
{
    return alpha(accent(dark), dark ? 0.16 : 0.10);
}

QColor NoteAiLook::askAiKeyCap(bool dark)
{
    return alpha(accent(dark), 0.70);
}

QColor NoteAiLook::divider(bool dark)
{
    return dark ? QColor(0x17, 0x28, 0x39) : QColor(0xE3, 0xEA, 0xF0);
}

QColor NoteAiLook::mutedInk(bool dark)
{
    return dark ? QColor(0xA6, 0xB8, 0xC9) : QColor(0x46, 0x5F, 0x78);
}

QColor NoteAiLook::tileLabel(bool dark)
{
    return dark ? QColor(0xEE, 0xF3, 0xF7) : QColor(0x17, 0x28, 0x39);
}

QColor NoteAiLook::tileFill(bool dark, bool ticked, const QColor &primary)
{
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

QColor NoteAiLook::chipFill(bool dark, bool tinted, const QColor &primary)
{
    if (tinted)
        return alpha(primary, dark ? 0.18 : 0.10);
    return dark ? whiteAt(0.06) : QColor(0xF4, 0xF8, 0xFA);
}

QColor NoteAiLook::chipInk(bool dark, bool tinted, const QColor &primary)
{
    if (tinted)
        return primary;
    return dark ? QColor(0xCE, 0xDA, 0xE5) : QColor(0x3C, 0x58, 0x72);
}

QColor NoteAiLook::cardBorder(bool dark)
{
    return dark ? whiteAt(0.06) : QColor(0xE3, 0xEA, 0xF0);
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
