#pragma once

// The "On this note" strip of a note's actions sheet: the facts worth knowing before acting on a note,
// without opening it.

#include "domain/folders/models/folder.h"
#include "domain/notes/models/note.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace corvella {

class AppLocalizations;

struct NoteDetailFact
{
    // "folder", "source", "category", "style", "date" or "audio".
    QString kind;
    // A glyph name of the notes widgets, or the folder glyph's address for the folder fact.
    QString icon;
    QString label;
    // "folder" (the folder's own colour), "neutral" or "amber".
    QString tone;
    // The folder's colour key; empty for other facts.
    QString folderColorKey;
};

// The facts in the strip's order, each only where it applies. folder is the note's folder when it exists.
QList<NoteDetailFact> noteDetailFacts(const AppLocalizations &l10n, const Note &note,
                                      const std::optional<Folder> &folder, const QDate &today);

// "Mar 5" ("Mar 5 ရက်" in Burmese) in the current year, "Mar 5, 2023" in another.
QString noteFactDate(const AppLocalizations &l10n, const QDate &created, const QDate &today);

} // namespace corvella
