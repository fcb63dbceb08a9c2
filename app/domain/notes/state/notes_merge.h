#pragma once

#include "domain/notes/data/notes_repository.h"
#include "domain/notes/models/note.h"
#include "core/models/timestamp.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace corvella {

class ListedNotes;

// Newest first: creation time descending, then id descending.
bool notesNewerFirst(const Note &a, const Note &b);

// Whether a note belongs to a window; an empty test takes every note (the all-notes window).
using NoteScopeTest = std::function<bool(const Note &)>;

// How many of the notes the scope takes were created at the instant. Pages are bounded inclusively, so an
// older page asks for that many more notes to get past the ones already listed.
int tiesAt(const QList<Note> &notes, const Timestamp &instant, const NoteScopeTest &inScope = {});
// The same for the listed notes; when they are in order, only the notes at the instant are read.
int tiesAt(const ListedNotes &listed, const Timestamp &instant, const NoteScopeTest &inScope = {});

// The part of a window a fetched page covers.
struct MergeWindow
{
    // The page's notes were created at or before this instant (an older page); none: from the newest on.
    std::optional<Timestamp> upperBound;
    // The notes of the window; empty for the all-notes window.
    NoteScopeTest inScope;
};

struct MergedPage
{
    // The list after the merge, newest first.
    QList<Note> notes;
    // Listed notes the page should have carried and did not: to be read again one by one.
    QStringList toRevalidate;
};

// Merges a page fetched from the backend into the listed notes (`current`). The page's copies replace the
// listed ones. A note missing from the page but inside the range the page covers was deleted on the backend
// or moved away, if it was listed when the fetch began (`known`): the all-notes window drops it unless a view
// holds it (`isHeld`); a folder window keeps it, since the one list also serves the other windows. Either way
// a note kept so is to be read again. Notes outside the range or the window, and notes listed only while the
// page was on its way, stay as they are.
MergedPage mergePage(const QList<Note> &current, const NotesPage &page, const QList<Note> &known,
                     const MergeWindow &window, const std::function<bool(const QString &id)> &isHeld);

// The same merge made in the listed notes themselves: only the part of the list the page covers is read and
// rewritten (found by binary search; a list out of order is put in order first), and a page's note listed
// under another creation time is taken from where it was. `wasListed` tells whether a note was listed when
// the fetch began. Gives the notes to be read again.
QStringList mergePageInto(ListedNotes &listed, const NotesPage &page, const MergeWindow &window,
                          const std::function<bool(const QString &id)> &wasListed,
                          const std::function<bool(const QString &id)> &isHeld);

} // namespace corvella
