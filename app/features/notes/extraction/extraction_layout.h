#pragma once

// How a note's extracted sections are laid out: which sections show and in what order, their colours,
// icons and titles, the keys of their lines, when a long section folds, which sections the add picker
// offers, and in which order a saved correction announces itself.

#include "core/l10n/app_localizations.h"
#include "domain/notes/models/note.h"
#include "domain/notes/models/overview_extraction.h"
#include "domain/notes/summary_edits/term_substitution.h"

#include <QList>
#include <QRgb>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvella::extraction_layout {

struct SectionSpec
{
    QString section;
    QString titleEn;
    QString titleMy;
    // A glyph of the icon font the views use.
    QString icon;
    QRgb base = 0;
    // Offered by "Add a decision, question or key point" when the section is hidden.
    bool inPicker = false;
};

// The seven sections in the order they are shown.
const QList<SectionSpec> &sections();
const SectionSpec &spec(const QString &section);
QString title(const AppLocalizations &l10n, const QString &section);

// Line keys: a text row ("decisions#2#Ship v1"), an add row ("add#decisions"), a Q&A item ("qa#<id or
// question>") and an action item ("actionItems#<id or text>").
QString rowKey(const QString &section, qsizetype index, const QString &text);
QString addKey(const QString &section);
QString qaKey(const OverviewQA &item);
QString actionItemKey(const OverviewActionItem &item);

// The texts of a text section; empty for any other name.
QStringList itemsOf(const OverviewExtraction &extraction, const QString &section);

// Folding: more than this many rows fold to kFoldedRows and "Show all N".
constexpr int kMaxUnfolded = 6;
constexpr int kFoldedRows = 5;
// A row being edited at kFoldedRows or further down forces the section open.
bool forcedOpen(const QStringList &rowKeys, const QString &openKey);
int shownRowCount(int rows, bool expanded, bool forced);
bool showsShowAll(int rows, bool expanded, bool forced);

// The sections shown for the extraction, in order: those with items, and a text section being added to
// ("add#" and its name open) even while empty.
QStringList shownSections(const OverviewExtraction &extraction, const QString &openKey);
// The picker's sections that are hidden now, in table order; the add button shows while there is one.
QStringList hiddenPickerSections(const OverviewExtraction &extraction, const QString &openKey);

// What follows a saved correction of an action item, in order: "capture" (vocabulary), "divergence" (the
// to-do sheet), "propagation" (the fix-everywhere offer), then "toast" or "snackbar".
QStringList itemEditAnnouncements(bool substitution, bool diverged, bool captured);
// The same for a text row: "capture", "propagation", then "toast" or "snackbar".
QStringList lineEditAnnouncements(bool substitution, bool captured);

// Whether a corrected term may be offered for the whole note: online, and the old term occurs in the note's
// transcript as a whole word with the same case.
bool mayOfferPropagation(bool online, const Note &note, const TermPair &substitution);

// "Added to To-do" for one, "2 added to To-do" for more.
QString addedToTodo(const AppLocalizations &l10n, int count);

} // namespace corvella::extraction_layout
