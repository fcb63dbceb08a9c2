/*
 * Supplies colours, glyph addresses and line heights for the note actions, with dark choosing
 * between two values where the theme matters. The fact functions take what noteDetailFacts writes:
 * factInk reads the tone and the folder's colour key, and factGlyph reads the icon. factFill
 * derives a background from an ink, so the two stay in the same hue.
 */
#include "note_actions_look.h"

#include "core/l10n/script_helpers.h"
#include "core/theme/app_colors.h"
#include "core/utils/folder_options.h"

namespace corvella {

namespace {

// White with an opacity from 0 to 1; the divider's 0.06 lets the dark background show through
// almost fully.
QColor white(double alpha)
{
    QColor color(Qt::white);
    color.setAlphaF(float(alpha));
    return color;
}

} // namespace

// QColor built from a plain number ignores the alpha byte and is opaque, so a translucent colour
// needs setAlphaF, as in white and factFill.
QColor NoteActionsLook::grip(bool dark) { return dark ? QColor(0x3C5872) : QColor(0xCEDAE5); }
QColor NoteActionsLook::divider(bool dark) { return dark ? white(0.06) : QColor(0xE3EAF0); }
QColor NoteActionsLook::caption(bool dark) { return dark ? QColor(0xA6B8C9) : QColor(0x465F78); }
QColor NoteActionsLook::rowIcon(bool dark) { return dark ? QColor(0xA6B8C9) : QColor(0x465F78); }
QColor NoteActionsLook::rowLabel(bool dark) { return dark ? QColor(0xEEF3F7) : QColor(0x172839); }
QColor NoteActionsLook::red(bool dark) { return dark ? QColor(0xEF4444) : QColor(0xB42318); }
// Differs from red in the dark theme only; the light value is the same and should be changed in
// both.
QColor NoteActionsLook::menuRed(bool dark) { return dark ? QColor(0xF87171) : QColor(0xB42318); }

QColor NoteActionsLook::factInk(const QString &tone, const QString &folderColorKey, bool dark)
{
    // An empty key becomes nullopt, so folderColor picks the colour for a folder that has none.
    // accentFg then adapts the colour to the theme.
    if (tone == QLatin1String("folder"))
        return AppColors::accentFg(QColor::fromRgba(folderColor(folderColorKey.isEmpty() ? std::nullopt : std::optional(folderColorKey))), dark);
    if (tone == QLatin1String("amber"))
        return dark ? QColor(0xF59E0B) : QColor(0xB45309);
    // The "neutral" tone has no test of its own, so an unknown tone ends here too.
    return dark ? QColor(0xCEDAE5) : QColor(0x3C5872);
}

QColor NoteActionsLook::factFill(const QColor &ink, bool dark)
{
    QColor fill = ink;
    // Replaces the ink's own alpha: 18% opacity in the dark theme, 10% in the light one.
    fill.setAlphaF(dark ? 0.18f : 0.10f);
    return fill;
}

QColor NoteActionsLook::deleteIcon() { return QColor(0xEF4444); }

QString NoteActionsLook::listGlyph(const QString &name)
{
    return QStringLiteral("qrc:/qt/qml/Corvella/NotesList/icons/") + name + QStringLiteral(".svg");
}

QString NoteActionsLook::factGlyph(const QString &name)
{
    // The icons kept in this module. A name with a colon is already an address, as for a folder,
    // and passes unchanged; "cloud-done" becomes a full address here; "cloud-off" and "magic-wand"
    // come back as bare names for the caller to resolve.
    static const QStringList own{QStringLiteral("calendar-event"), QStringLiteral("cloud-done"), QStringLiteral("auto-delete")};
    if (name.contains(QLatin1Char(':')))
        return name;
    if (own.contains(name))
        return QStringLiteral("qrc:/qt/qml/Corvella/NoteActions/icons/") + name + QStringLiteral(".svg");
    return name;
}

// Myanmar script gets taller lines in all three functions. At a font size of 15, a factor of
// 1.7333 gives about 26 and 1.4 gives 21.
double NoteActionsLook::titleLineHeight(const QString &text) { return hasMyanmar(text) ? 1.7333 : 1.4; }
double NoteActionsLook::chipLineHeight(const QString &text) { return hasMyanmar(text) ? 1.5 : 1.35; }
double NoteActionsLook::errorLineHeight(const QString &text) { return hasMyanmar(text) ? 1.6 : 1.4; }

} // namespace corvella
