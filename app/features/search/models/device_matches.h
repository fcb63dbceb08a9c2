#pragma once

#include "domain/notes/models/note.h"

#include <QList>
#include <QString>

namespace corvella {

// The notes on this device that hold every term of a query, best first.
struct DeviceMatches
{
    static constexpr int kMaxNotes = 30;

    QList<Note> notes; // at most kMaxNotes
    int total = 0; // how many matched before the list was cut

    bool capped() const { return notes.size() < total; }
};

// A short excerpt of a note's text around the first hit, with its ellipses.
struct SearchSnippet
{
    QString text;

    bool operator==(const SearchSnippet &) const = default;
};

// Where a term was found in a text: UTF-16 positions, start included, end excluded.
struct HighlightRange
{
    qsizetype start = 0;
    qsizetype end = 0;

    bool operator==(const HighlightRange &) const = default;
};

} // namespace corvella
