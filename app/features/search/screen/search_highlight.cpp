/*
 * Cuts a text into hit and plain runs, writes those runs as rich text, and picks the excerpt shown
 * under a result. Both excerpt functions search the same Markdown-free fields in the same order,
 * but only the one for server hits falls back to a whole field.
 */
#include "features/search/screen/search_highlight.h"

#include "core/utils/text_utils.h"
#include "features/search/utils/search_text.h"

namespace corvella {

// Relies on ranges that ascend without overlapping, end exclusive. With "tea and tea" and ranges
// 0-3 and 8-11 the runs are "tea" (hit), " and " (plain) and "tea" (hit); at is then 11, the
// text's size, so no empty tail is added.
QList<HighlightRun> highlightRuns(const QString &text, const QString &query)
{
    const QList<HighlightRange> ranges = highlightRanges(text, query);
    if (ranges.isEmpty())
        return {HighlightRun{text, false}};
    QList<HighlightRun> runs;
    qsizetype at = 0;
    for (const HighlightRange &range : ranges) {
        if (range.start > at)
            runs.append(HighlightRun{text.mid(at, range.start - at), false});
        runs.append(HighlightRun{text.mid(range.start, range.end - range.start), true});
        at = range.end;
    }
    if (at < text.size())
        runs.append(HighlightRun{text.mid(at), false});
    return runs;
}

QString highlightMarkup(const QList<HighlightRun> &runs, const QString &hitBackground)
{
    QString markup;
    // Escaping must come before the line breaks are replaced, or the inserted break tags would be
    // escaped too.
    for (const HighlightRun &run : runs) {
        // Line breaks stay breaks; everything else is the run's own characters.
        const QString escaped = run.text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
        // One arg call fills both places in a single pass, so a "%1" within either value stays as
        // it is.
        if (run.hit)
            markup += QStringLiteral("<span style=\"font-weight:700; background-color:%1\">%2</span>")
                          .arg(hitBackground.toHtmlEscaped(), escaped);
        else
            markup += escaped;
    }
    return markup;
}

namespace {

// The order matters: smartHitDetail falls back to the first field that is not blank. A missing
// summary is left out, while blank texts stay in.
QList<std::optional<QString>> plainFields(const std::optional<QString> &summary, const QString &refined,
                                          const QString &original)
{
    QList<std::optional<QString>> fields;
    if (summary)
        fields.append(stripMarkdown(*summary));
    fields.append(stripMarkdown(refined));
    fields.append(stripMarkdown(original));
    return fields;
}

} // namespace

std::optional<QString> noteResultExcerpt(const Note &note, const QString &query)
{
    if (!highlightRanges(note.title(), query).isEmpty())
        return std::nullopt;
    const std::optional<SearchSnippet> snippet
        = snippetFor(plainFields(note.summary(), note.refinedText(), note.originalText()), query);
    if (!snippet)
        return std::nullopt;
    return snippet->text;
}

std::optional<QString> smartHitDetail(const SearchResult &hit, const QString &query)
{
    const QList<std::optional<QString>> fields = plainFields(hit.summary, hit.refinedText, hit.originalText);
    if (const std::optional<SearchSnippet> snippet = snippetFor(fields, query))
        return snippet->text;
    // Reached when no snippet is found for the query. A blank summary followed by the refined text
    // "Buy milk" gives "Buy milk".
    for (const std::optional<QString> &field : fields) {
        if (field && !field->trimmed().isEmpty())
            return *field;
    }
    return std::nullopt;
}

} // namespace corvella
