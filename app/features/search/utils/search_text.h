#pragma once

// The word search over notes kept on this device: terms of a query, which notes hold them and in what order,
// an excerpt around the first hit and the places to highlight. Pure functions; every position counts UTF-16
// code units of the text passed in.

#include "features/search/models/device_matches.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvella {

// The white space that separates terms: ASCII space, tab, line feed, vertical tab, form feed, carriage return,
// U+00A0, U+1680, U+2000-U+200A, U+2028, U+2029, U+202F, U+205F, U+3000 and U+FEFF. U+0085 is not among them.
bool isSearchSpace(QChar c);

// The query lower-cased and split at runs of white space; empty pieces dropped, nothing else trimmed. A term
// typed twice is listed twice.
QStringList searchTerms(const QString &query);

// The notes that hold every term of the query in their title, summary, refined text or original text,
// lower-cased; ranked by points (3 for the title, 2 for the summary, 1 for either text, per term), then by
// the later updated_at.
DeviceMatches deviceMatches(const QList<Note> &notes, const QString &query);

// Where the query's terms occur in the text, merged, ordered by start. Latin terms are marked at word starts
// only, and only from three characters (two when the term is the query's only one); a Burmese term missing
// as typed is marked through the longest runs of its syllable clusters that occur.
QList<HighlightRange> highlightRanges(const QString &text, const QString &query);

// An excerpt of about 220 characters around the first highlighted hit of the first field that has one, white
// space folded; none when no field has a hit. Never cut between a Burmese letter and its signs, nor inside a
// surrogate pair.
std::optional<SearchSnippet> snippetFor(const QList<std::optional<QString>> &fields, const QString &query);

} // namespace corvella
