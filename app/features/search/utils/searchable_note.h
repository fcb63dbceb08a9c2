#pragma once

#include "features/notes/models/note.h"
#include "features/search/models/device_matches.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace corvella {

// A note with its four searched fields lower-cased once, so that each query only searches them.
struct SearchableNote
{
    Note note;
    QString title;
    QString summary; // empty when the note has none
    QString refinedText;
    QString originalText;

    static SearchableNote from(const Note &note);
    // This copy, for a newer version of the same note: the lower-cased fields are kept when its texts are the
    // same, so that a changed list lower-cases only the notes that changed.
    SearchableNote updatedTo(const Note &newer) const;
};

// The points of the note for the terms (3 for the title, 2 for the summary, 1 for the refined or original
// text, added up over the terms, a repeated term counted again); none when a term occurs in no field.
std::optional<int> searchScore(const SearchableNote &note, const QStringList &terms);

// The scored notes best first (higher points, then the later updated_at), cut to DeviceMatches::kMaxNotes.
DeviceMatches rankScored(QList<std::pair<int, const SearchableNote *>> scored);

} // namespace corvella
