/*
 * Gives a note card its colours for both themes and the line heights and placeholder widths of its
 * texts. Each result depends on the arguments alone. The fixed colours go through pair, withAlpha
 * and whiteAt, and both pill colours start from toneColor, so a change there reaches ink and fill
 * alike.
 */
#include "features/notes/widgets/note_card_look.h"

#include "core/l10n/script_helpers.h"
#include "core/theme/app_colors.h"

namespace corvella {

namespace {

// The light value comes first. Values are 0xAARRGGBB, so without the leading FF a colour would be
// fully transparent.
QColor pair(bool dark, quint32 light, quint32 darkValue)
{
    return QColor::fromRgba(dark ? darkValue : light);
}

// The alpha, from 0 to 1, replaces the colour's own instead of scaling it.
QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(alpha);
    return color;
}

QColor whiteAt(double alpha)
{
    return withAlpha(QColor(Qt::white), alpha);
}

} // namespace

QColor NoteCardLook::toneColor(int tone, bool dark)
{
    switch (tone) {
    case Teal: return AppColors::teal(dark);
    case Red: return pair(dark, 0xFFB42318, 0xFFEF4444);
    case Green: return AppColors::accentFg(QColor::fromRgba(0xFF059669), dark);
    // Any tone without a case above gets this neutral colour.
    default: return pair(dark, 0xFF3C5872, 0xFFCEDAE5);
    }
}

QColor NoteCardLook::pillInk(int tone, bool dark)
{
    const QColor color = toneColor(tone, dark);
    return dark ? withAlpha(color, 0.9) : color;
}

QColor NoteCardLook::pillFill(int tone, bool dark)
{
    return withAlpha(toneColor(tone, dark), dark ? 0.18 : 0.10);
}

QColor NoteCardLook::muted(bool dark)
{
    return pair(dark, 0xFF465F78, 0xFFA6B8C9);
}

QColor NoteCardLook::amber(bool dark)
{
    return pair(dark, 0xFFB45309, 0xFFF59E0B);
}

QColor NoteCardLook::cardFill(bool selected, bool dark, const QColor &primary)
{
    // primary counts only for a selected card.
    if (selected)
        return AppColors::accentBg(primary, dark);
    return dark ? whiteAt(0.03) : QColor(Qt::white);
}

QColor NoteCardLook::cardBorder(bool selected, bool hovered, bool dark)
{
    // Selection is tested first, so hovering over a selected card leaves its border as it is.
    if (selected)
        return teal(dark);
    if (hovered)
        return teal(!dark);
    return quietBorder(dark);
}

QColor NoteCardLook::hoverShadow(bool dark)
{
    return withAlpha(QColor::fromRgba(0xFF0E2238), dark ? 0.40 : 0.08);
}

QColor NoteCardLook::quietBorder(bool dark)
{
    return dark ? whiteAt(0.06) : QColor::fromRgba(0xFFE3EAF0);
}

QColor NoteCardLook::placeholderFill(bool dark)
{
    return dark ? whiteAt(0.03) : QColor(Qt::white);
}

QColor NoteCardLook::selectBoxBorder(bool selected, bool dark)
{
    if (selected)
        return QColor::fromRgba(0xFF1A7278);
    // The neutral tone's two colours, swapped between the themes.
    return pair(dark, 0xFFCEDAE5, 0xFF3C5872);
}

QColor NoteCardLook::categoryFill(bool dark)
{
    return dark ? whiteAt(0.06) : QColor::fromRgba(0xFFEEF3F7);
}

QColor NoteCardLook::categoryInk(bool dark)
{
    return pair(dark, 0xFF2F4760, 0xFFCEDAE5);
}

QColor NoteCardLook::sourceChipFill(bool dark)
{
    return dark ? whiteAt(0.04) : QColor::fromRgba(0xFFF4F7FA);
}

QColor NoteCardLook::sourceChipBorder(bool dark)
{
    return dark ? whiteAt(0.10) : QColor::fromRgba(0xFFDCE4EC);
}

QColor NoteCardLook::stepPendingRing(bool dark)
{
    return withAlpha(pair(dark, 0xFF8AA0B4, 0xFFA6B8C9), 0.45);
}

QColor NoteCardLook::stepErrorLabel(bool dark)
{
    return pair(dark, 0xFFB42318, 0xFFF87171);
}

QColor NoteCardLook::stepActiveLabel(bool dark)
{
    return dark ? QColor(Qt::white) : QColor::fromRgba(0xFF172839);
}

double NoteCardLook::pillLineHeight(const QString &text)
{
    // Burmese marks stack above and below the letters, so such text gets taller lines, here and in
    // the two functions below.
    return hasMyanmar(text) ? 1.5 : 1.35;
}

double NoteCardLook::titleLineHeight(const QString &text)
{
    return hasMyanmar(text) ? 1.7333 : 1.4;
}

double NoteCardLook::previewLineHeight(const QString &text)
{
    return hasMyanmar(text) ? 1.7 : 1.5;
}

double NoteCardLook::placeholderLineFraction(int index)
{
    static constexpr double kFractions[] = {0.62, 0.48, 0.71, 0.55, 0.66};
    // In C++ a negative index leaves a negative remainder, so 5 is added: -1 gives 4 and thus
    // 0.66, while 7 gives 2 and 0.71. The 5 must match the table's length.
    const int at = ((index % 5) + 5) % 5;
    return kFractions[at];
}

} // namespace corvella
