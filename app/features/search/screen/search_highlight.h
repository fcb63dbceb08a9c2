#pragma once

// What a search result shows of a note or a hit: the highlighted pieces of a text and the excerpt under a row.

#include "core/api/api_records.h"
#include "domain/notes/models/note.h"

#include <QList>
#include <QString>

#include <optional>

namespace corvella {

// One stretch of a text, highlighted when it is a hit of the query.
struct HighlightRun
{
    QString text;
    bool hit = false;

    bool operator==(const HighlightRun &) const = default;
};

// The text cut at the query's highlight ranges: plain stretches between hits; one plain run when nothing is hit.
QList<HighlightRun> highlightRuns(const QString &text, const QString &query);

// The runs as rich text for a Text item: every run escaped, hits in a bold span on the given background, so
// that nothing of a note's own text is ever read as markup.
QString highlightMarkup(const QList<HighlightRun> &runs, const QString &hitBackground);

// The excerpt under a note's card: none when its title already shows a hit, else the snippet over its summary,
// refined text and original text as plain text.
std::optional<QString> noteResultExcerpt(const Note &note, const QString &query);

// What a hit card shows under its title: the snippet over the hit's texts as plain text; without one, the first
// of those texts that is not blank, whole; none when all are blank.
std::optional<QString> smartHitDetail(const SearchResult &hit, const QString &query);

} // namespace corvella
