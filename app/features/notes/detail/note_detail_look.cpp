/*
 * Answers QML's questions about a page's look from fixed values and keeps no state. Colours hang
 * on the dark flag, and line heights on the text kind and on whether the text is Burmese.
 * Translucent colours go through one helper that sets the alpha, so the page behind them shows
 * through.
 */
#include "features/notes/detail/note_detail_look.h"

#include <QKeySequence>

namespace corvella {

namespace {

QColor alpha(QColor color, double opacity)
{
    // Replaces the alpha the colour came with instead of multiplying it: a colour at 0.5 passed to
    // tintFill in the dark theme comes out at 0.18, not 0.09.
    color.setAlphaF(float(opacity));
    return color;
}

QColor whiteAt(double opacity)
{
    return alpha(QColor(Qt::white), opacity);
}

} // namespace

double NoteDetailLook::lineHeight(int kind, bool burmese)
{
    switch (kind) {
    case StatusMessage: return burmese ? 1.7333 : 1.45;
    case CardHeading: return burmese ? 1.6 : 1.3;
    case RemovedLine: return burmese ? 1.7 : 1.35;
    case QuietNote: return burmese ? 1.6 : 1.45;
    }
    // The kind arrives as a plain int, so a number outside the enum is possible; it gets the
    // factor 1.
    return 1;
}

QColor NoteDetailLook::chipInk(bool dark)
{
    return dark ? QColor(0xCE, 0xDA, 0xE5) : QColor(0x3C, 0x58, 0x72);
}

QColor NoteDetailLook::chipFill(bool dark)
{
    return dark ? whiteAt(0.04) : QColor(0xF4, 0xF8, 0xFA);
}

QColor NoteDetailLook::chipBorder(bool dark)
{
    return dark ? whiteAt(0.08) : QColor(0xE3, 0xEA, 0xF0);
}

QColor NoteDetailLook::tintInk(const QColor &color, bool dark)
{
    return dark ? alpha(color, 0.95) : color;
}

QColor NoteDetailLook::tintFill(const QColor &color, bool dark)
{
    return alpha(color, dark ? 0.18 : 0.10);
}

QColor NoteDetailLook::tintBorder(const QColor &color, bool dark)
{
    return alpha(color, dark ? 0.40 : 0.25);
}

QColor NoteDetailLook::publicInk(bool dark)
{
    return dark ? QColor(0x5F, 0xD4, 0xDA) : QColor(0x23, 0x91, 0x96);
}

QColor NoteDetailLook::publicFill(bool dark)
{
    // One base teal serves both themes; only the opacity follows the flag, 0.18 in dark and 0.10
    // in light.
    return tintFill(QColor(0x36, 0xB7, 0xB9), dark);
}

QColor NoteDetailLook::publicBorder(bool dark)
{
    return tintBorder(QColor(0x36, 0xB7, 0xB9), dark);
}

QColor NoteDetailLook::headerActionInk(bool dark)
{
    return dark ? QColor(0xCE, 0xDA, 0xE5) : QColor(0x46, 0x5F, 0x78);
}

QColor NoteDetailLook::errorInk(bool dark)
{
    return dark ? QColor(0xF8, 0x71, 0x71) : QColor(0xB4, 0x23, 0x18);
}

QColor NoteDetailLook::mutedInk(bool dark)
{
    return dark ? QColor(0xA6, 0xB8, 0xC9) : QColor(0x46, 0x5F, 0x78);
}

QColor NoteDetailLook::tealInk(bool dark)
{
    return dark ? QColor(0x5F, 0xD4, 0xDA) : QColor(0x1A, 0x72, 0x78);
}

QColor NoteDetailLook::quietAccent(bool dark)
{
    return dark ? QColor(0xFB, 0xBF, 0x24) : QColor(0xB4, 0x53, 0x09);
}

QColor NoteDetailLook::quietFill(bool dark)
{
    // Both the hue and the opacity change with the theme, as the accent is itself chosen by the
    // flag.
    return alpha(quietAccent(dark), dark ? 0.12 : 0.08);
}

QColor NoteDetailLook::hairline(bool dark)
{
    return dark ? whiteAt(0.08) : QColor(0xE3, 0xEA, 0xF0);
}

QColor NoteDetailLook::placeholder(bool dark)
{
    return dark ? whiteAt(0.06) : QColor(0xEE, 0xF3, 0xF7);
}

QColor NoteDetailLook::headerShadow(bool dark)
{
    return alpha(QColor(Qt::black), dark ? 0.25 : 0.05);
}

QString NoteDetailLook::backShortcutText()
{
    // Qt takes CTRL as the Command key on macOS, so the text differs there from Ctrl+[ elsewhere.
    return QKeySequence(Qt::CTRL | Qt::Key_BracketLeft).toString(QKeySequence::NativeText);
}

} // namespace corvella
