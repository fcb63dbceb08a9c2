/*
 * Maps the theme's brightness to the list's colours and a text's script to its line-height factor.
 * Nothing is stored, so a view has to call again when the theme or the text changes. Related
 * colours are derived from one another through withAlpha(), so a change to a base colour such as
 * teal() or syncAmber() also moves the tints built on it.
 */
#include "notes_list_look.h"

#include "core/l10n/script_helpers.h"
#include "core/theme/app_colors.h"
#include "domain/folder_notes/listing/notes_list_view.h"
#include "features/notes/list/notes_paging.h"

namespace corvella {

namespace {

QColor white(double alpha)
{
    return NotesListLook::withAlpha(QColor(Qt::white), alpha);
}

} // namespace

// The alpha replaces the colour's own instead of multiplying it, and the caller's colour stays as
// it was because it is passed by value.
QColor NotesListLook::withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

double NotesListLook::splitColumnWidth() { return kSplitColumnWidth; }
double NotesListLook::loadAhead() { return NotesPaging::kLoadAhead; }

// QColor built from a six-digit number is fully opaque; translucent colours have to go through
// withAlpha().
QColor NotesListLook::teal(bool dark) { return dark ? QColor(0x5FD4DA) : QColor(0x1A7278); }
QColor NotesListLook::sectionLabel(bool dark) { return dark ? QColor(0xE3EAF0) : QColor(0x2F4760); }
QColor NotesListLook::muted(bool dark) { return dark ? QColor(0xA6B8C9) : QColor(0x465F78); }
QColor NotesListLook::hairline(bool dark) { return dark ? white(0.06) : QColor(0xE3EAF0); }
QColor NotesListLook::searchFill(bool dark) { return dark ? white(0.05) : QColor(0xEEF3F7); }
QColor NotesListLook::searchOutline(bool dark) { return dark ? white(0.08) : QColor(0xE3EAF0); }
QColor NotesListLook::escalationBorder(bool dark) { return dark ? QColor(0x2F4760) : QColor(0xCEDAE5); }
QColor NotesListLook::emptyIcon(bool dark) { return dark ? QColor(0x465F78) : QColor(0x8AA0B4); }
QColor NotesListLook::exampleText(bool dark) { return dark ? QColor(0xCEDAE5) : QColor(0x3C5872); }
QColor NotesListLook::exampleFill(bool dark) { return dark ? white(0.03) : QColor(0xF4F8FA); }
QColor NotesListLook::libraryDisc(bool dark) { return withAlpha(teal(dark), dark ? 0.12 : 0.07); }
QColor NotesListLook::syncAmber(bool dark) { return dark ? QColor(0xF59E0B) : QColor(0xB45309); }
// The fill uses the bright amber in both themes and varies only its alpha, while the border
// follows syncAmber().
QColor NotesListLook::syncFill(bool dark) { return withAlpha(QColor(0xF59E0B), dark ? 0.16 : 0.10); }
QColor NotesListLook::syncBorder(bool dark) { return withAlpha(syncAmber(dark), 0.35); }
QColor NotesListLook::paneDivider(bool dark) { return dark ? QColor(0x172839) : QColor(0xE3EAF0); }
QColor NotesListLook::red(bool dark) { return dark ? QColor(0xEF4444) : QColor(0xB42318); }
QColor NotesListLook::disabled(bool dark) { return dark ? QColor(0x3C5872) : QColor(0x8AA0B4); }

QColor NotesListLook::actionFill(const QColor &primary, bool destructive, bool dark)
{
    // A destructive action ignores the primary colour.
    if (destructive)
        return withAlpha(QColor(0xEF4444), dark ? 0.18 : 0.10);
    return AppColors::accentBg(primary, dark);
}

QColor NotesListLook::swipe() { return QColor(0xDC2626); }
QColor NotesListLook::refresh() { return QColor(0x36B7B9); }

QColor NotesListLook::folderInk(const QColor &folderColor, bool dark)
{
    // The muted fallback passes through accentFg() as well, like a real folder colour.
    return AppColors::accentFg(folderColor.isValid() ? folderColor : muted(dark), dark);
}

double NotesListLook::chipLineHeight(const QString &text) { return hasMyanmar(text) ? 1.5 : 1.35; }
double NotesListLook::smallLineHeight(const QString &text) { return hasMyanmar(text) ? 1.6 : 1.4; }
double NotesListLook::bodyLineHeight(const QString &text) { return hasMyanmar(text) ? 1.7 : 1.5; }
// 26.0 / 15.0 is about 1.73: a font size of 15 gets a line of 26 for Myanmar text, and 15 × 1.4 =
// 21 otherwise.
double NotesListLook::titleLineHeight(const QString &text) { return hasMyanmar(text) ? 26.0 / 15.0 : 1.4; }

} // namespace corvella
