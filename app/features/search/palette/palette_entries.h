#pragma once

// The command palette's entries: which actions, folders and notes match the field, in what order, and the
// size rules of its panel. Pure functions over values.

#include "domain/folders/models/folder.h"
#include "domain/imports/sources/import_sources.h"
#include "domain/notes/models/note.h"
#include "features/search/models/device_matches.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace corvella {

class AppLocalizations;

struct PaletteEntry
{
    // What running the entry does with its argument.
    enum class Action {
        command, // a shell command word
        audioImport, // the shell's audio import panel
        route, // a location to push
        folder, // a folder id to show in the notes list
        note, // a note id to open
        byMeaning, // a query for the search screen
    };

    QString icon;
    QColor iconColor; // invalid: the row's own colour
    QString label;
    QString subtitle;
    QString trailing;
    bool trailingKeyCap = false;
    Action action = Action::command;
    QString argument;
    // The header of the section this entry opens; empty for the other entries and for the by-meaning entry.
    QString sectionHeader;
    bool opensSection = false;
};

// What the entries are built from; each list none while it loads.
struct PaletteInputs
{
    QString fieldText;
    QList<ImportSource> imports;
    std::optional<QList<Folder>> folders;
    // The notes list, newest first, for the recent notes of an empty field.
    std::optional<QList<Note>> recentNotes;
    // The word matches of the trimmed field text, for a field with text.
    std::optional<DeviceMatches> matches;
    QDateTime now;
};

inline constexpr int kPaletteNoteMatches = 6;
inline constexpr int kPaletteRecentNotes = 4;

// The flat list of entries, section after section: actions, folders, notes, then the by-meaning entry.
QList<PaletteEntry> paletteEntries(const AppLocalizations &l10n, const PaletteInputs &inputs);

// The first line of the note's summary (when not blank), else of its refined text (when not empty), else of its
// original text, as plain text; none when that is empty.
std::optional<QString> paletteFirstLine(const Note &note);

// The selection after the list changed: kept when it still points at an entry, else the last entry (0 with none).
int keptSelection(int selected, int count);
// The selection moved by step, held at the first and last entry; unchanged without entries.
int movedSelection(int selected, int step, int count);

// The list's greatest height for a window: the room under the panel's other parts, within 160 and 520.
double paletteListMaxHeight(double windowHeight);
// A note opens beside the notes list only when asked and the window is wide enough for the list to show it.
bool paletteOpensBeside(bool beside, double windowWidth);

} // namespace corvella
