#pragma once

// Which notes the notes list shows and how: order, the local filter, day groups and their labels, the folder
// bar's count and the note beside the list. Pure functions of their inputs, so that the screen recomputes
// them on every change and tests can pin the clock.

#include "domain/folders/models/folder.h"
#include "domain/notes/models/note.h"
#include "domain/notes/state/folder_windows.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace corvella {

class AppLocalizations;

// Newest first; notes created at the same moment by id, descending, compared code unit by code unit.
QList<Note> sortNewestFirst(QList<Note> notes);

// Whether the note belongs to the folder filter: none (all notes), the unfiled key or a folder id.
bool inActiveFolder(const Note &note, const std::optional<QString> &folderKey);

// The notes (in their order) that hold every word of the query, in any letter case, somewhere in their title,
// summary and both transcripts taken as one text. A query of only white space keeps every note.
QList<Note> applyQuery(const QList<Note> &notes, const QString &query);

// One day of the list: the notes of one local calendar date, in list order.
struct NoteDayGroup
{
    QString key;
    QList<Note> notes;
};

// Groups sorted notes by local date, in the order of each date's first note.
QList<NoteDayGroup> groupByDate(const QList<Note> &notes);

// "Today" (also for the future), "Yesterday", a weekday within six days, else the short month and the day,
// with the year after a comma when it is not this year's. Days are counted between local calendar dates.
QString notesSectionLabel(const AppLocalizations &l10n, const QDateTime &createdAt, const QDateTime &now);

// The number the folder bar shows: the server's count when the counts came from the server; else, once the
// window has loaded, its total while more of it exists or it came from the cache, else the shown notes.
std::optional<int> folderBarCount(const QString &folderKey, const std::optional<FolderCounts> &counts,
                                  const FolderViewState &window, int visibleCount);

// The note the pane beside the list shows: the requested one while it is shown, else the newest shown note.
std::optional<QString> paneNoteId(const std::optional<QString> &requested, const QList<Note> &visible);

// Window widths at which the header shows a title instead of the segment toggle, and the list gets a pane.
inline constexpr double kTabletWidth = 600;
inline constexpr double kSplitWidth = 1200;
inline constexpr double kSplitColumnWidth = 380;
bool isTabletWidth(double windowWidth);
bool isSplitWidth(double windowWidth);

// A day header's height: 40 times the text scale held to 1.0 ... 1.4, and at least 44 when it carries the
// sync chip.
double sectionHeaderHeight(double textScale, bool withChip);

} // namespace corvella
