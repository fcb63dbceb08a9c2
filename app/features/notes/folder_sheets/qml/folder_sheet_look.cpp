/*
 * Gives the folder sheets their colours for the light and dark theme, their line heights and their
 * greatest height. Each result comes from the arguments alone, so views must ask again when the
 * theme or text changes. For tiles and selected rows, plainTint decides between a translucent wash
 * of the given colour and the fill and ink pair from AppColors.
 */
#include "folder_sheet_look.h"

#include "core/l10n/script_helpers.h"
#include "core/theme/app_colors.h"
#include "features/notes/folder_sheets/folder_sheet_frame.h"

namespace corvella {

namespace {

// Replaces the colour's alpha rather than scaling it; the caller's colour is a copy and stays as
// it was.
QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

QColor white(double alpha)
{
    return withAlpha(QColor(Qt::white), alpha);
}

} // namespace

double FolderSheetLook::maxHeight(double windowHeight, double bottomInset, double topInset, double heightFraction)
{
    return folderSheetMaxHeight(windowHeight, bottomInset, topInset, heightFraction);
}

// Six-digit values come out opaque, because this QColor constructor ignores the alpha byte.
QColor FolderSheetLook::surface(bool dark) { return dark ? QColor(0x13212F) : QColor(Qt::white); }
QColor FolderSheetLook::grip(bool dark) { return dark ? QColor(0x2F4760) : QColor(0xE3EAF0); }
QColor FolderSheetLook::ink(bool dark) { return dark ? QColor(0xEEF3F7) : QColor(0x172839); }
QColor FolderSheetLook::accent(bool dark) { return dark ? QColor(0x5FD4DA) : QColor(0x1A7278); }
QColor FolderSheetLook::muted(bool dark) { return dark ? QColor(0xA6B8C9) : QColor(0x465F78); }

// Every kind other than "success", the empty one included, gets the error red.
QColor FolderSheetLook::status(const QString &kind, bool dark)
{
    if (kind == QLatin1String("success"))
        return dark ? QColor(0x10B981) : QColor(0x047857);
    return dark ? QColor(0xF87171) : QColor(0xB42318);
}

// The banner's own status colour at 14% or 7% opacity, so the fill follows any change made in
// status.
QColor FolderSheetLook::statusFill(const QString &kind, bool dark)
{
    return withAlpha(status(kind, dark), dark ? 0.14 : 0.07);
}

// Pass the same plainTint here and to tileInk, or the fill and the ink come from different rules.
QColor FolderSheetLook::tileFill(const QColor &color, bool plainTint, bool dark)
{
    return plainTint ? withAlpha(color, dark ? 0.18 : 0.12) : AppColors::accentBg(color, dark);
}

QColor FolderSheetLook::tileInk(const QColor &color, bool plainTint, bool dark)
{
    return plainTint ? color : AppColors::accentFg(color, dark);
}

// Matches tileFill except for a plain tint in the light theme, where it is fainter: 0.10 against
// 0.12.
QColor FolderSheetLook::selectedFill(const QColor &color, bool plainTint, bool dark)
{
    return plainTint ? withAlpha(color, dark ? 0.18 : 0.10) : AppColors::accentBg(color, dark);
}

QColor FolderSheetLook::accentBg(const QColor &color, bool dark) { return AppColors::accentBg(color, dark); }
QColor FolderSheetLook::accentFg(const QColor &color, bool dark) { return AppColors::accentFg(color, dark); }
QColor FolderSheetLook::chipBorder(const QColor &color, bool dark) { return withAlpha(color, dark ? 0.4 : 0.25); }
// In the dark theme this and the next three are thin white layers that lighten whatever lies
// beneath; in the light theme they are solid colours.
QColor FolderSheetLook::cellBorder(bool dark) { return dark ? white(0.08) : QColor(0xE3EAF0); }
QColor FolderSheetLook::cellFill(bool dark) { return dark ? white(0.04) : QColor(0xF4F8FA); }
QColor FolderSheetLook::skeleton(bool dark) { return dark ? white(0.06) : QColor(0xEEF3F7); }
QColor FolderSheetLook::divider(bool dark) { return dark ? white(0.06) : QColor(0xE3EAF0); }
// Burmese script stacks signs above and below its letters and needs the taller line: as a factor
// on 16 px text, 25.6 against 20.8.
double FolderSheetLook::rowLabelLineHeight(const QString &text) { return hasMyanmar(text) ? 1.6 : 1.3; }
double FolderSheetLook::messageLineHeight(const QString &text) { return hasMyanmar(text) ? 1.6 : 1.35; }
double FolderSheetLook::chipLineHeight(const QString &text) { return hasMyanmar(text) ? 1.6 : 1.35; }

// Takes no theme flag, so the check mark has the same dark colour in both themes.
QColor FolderSheetLook::swatchCheck() { return QColor(0x13212F); }

} // namespace corvella
