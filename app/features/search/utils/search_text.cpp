#include "features/search/utils/search_text.h"

#include "core/l10n/script_helpers.h"
#include "features/search/utils/searchable_note.h"

#include <algorithm>

namespace corvella {

namespace {

// How far before the first hit an excerpt starts, how far back it may reach for a space, and its length.
constexpr qsizetype kSnippetLead = 40;
constexpr qsizetype kSnippetFromStart = 60;
constexpr qsizetype kSpaceReach = 24;
constexpr qsizetype kSnippetLength = 220;

const QChar kEllipsis(0x2026);

bool inRange(char16_t c, char16_t first, char16_t last)
{
    return c >= first && c <= last;
}

// Myanmar signs that belong to the letter before them, and the second half of a surrogate pair: a window
// boundary never falls just before one.
bool isJoiningUnit(QChar c)
{
    const char16_t u = c.unicode();
    return inRange(u, 0x102B, 0x103E) || inRange(u, 0x1056, 0x1059) || inRange(u, 0xDC00, 0xDFFF);
}

bool isWordChar(QChar c)
{
    const char16_t u = c.unicode();
    return inRange(u, u'a', u'z') || inRange(u, u'0', u'9');
}

bool isClusterBase(char16_t u)
{
    return inRange(u, 0x1000, 0x1021) || inRange(u, 0x1023, 0x1027) || u == 0x1029 || u == 0x102A || u == 0x103F
           || inRange(u, 0x1040, 0x1049);
}

bool isClusterSign(char16_t u)
{
    return inRange(u, 0x102B, 0x103E) || inRange(u, 0x1056, 0x1059);
}

// The Burmese syllable clusters of the text, left to right: a base, its signs, then stacked consonants (virama,
// consonant, signs). Code units outside any cluster are skipped.
QStringList syllableClusters(const QString &text)
{
    QStringList clusters;
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size) {
        if (!isClusterBase(text.at(i).unicode())) {
            ++i;
            continue;
        }
        const qsizetype start = i++;
        // Longest match: signs, and a virama followed by a consonant starts a stacked consonant. A virama not
        // followed by a consonant is one of the signs.
        for (;;) {
            if (i + 1 < size && text.at(i).unicode() == 0x1039 && inRange(text.at(i + 1).unicode(), 0x1000, 0x1021)) {
                i += 2;
            } else if (i < size && isClusterSign(text.at(i).unicode())) {
                ++i;
            } else {
                break;
            }
        }
        clusters.append(text.mid(start, i - start));
    }
    return clusters;
}

// Marks every occurrence of the string in the searched text, scanning on after each one so that occurrences
// never overlap. With wordStart, an occurrence right after a word character is not marked.
int addAll(const QString &searched, const QString &string, bool wordStart, QList<HighlightRange> &ranges)
{
    int added = 0;
    const qsizetype length = string.size();
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = searched.indexOf(string, from);
        if (at < 0 || length == 0)
            break;
        from = at + length;
        if (wordStart && at > 0 && isWordChar(searched.at(at - 1)))
            continue;
        ranges.append(HighlightRange{at, at + length});
        ++added;
    }
    return added;
}

void markBurmeseTerm(const QString &searched, const QString &term, QList<HighlightRange> &ranges)
{
    if (addAll(searched, term, false, ranges) > 0)
        return;
    const QStringList clusters = syllableClusters(term);
    const qsizetype k = clusters.size();
    for (qsizetype n = k - 1; n >= 2; --n) {
        int added = 0;
        for (qsizetype i = 0; i + n <= k; ++i)
            added += addAll(searched, clusters.mid(i, n).join(QString()), false, ranges);
        if (added > 0)
            return;
    }
}

QList<HighlightRange> merged(QList<HighlightRange> ranges)
{
    std::sort(ranges.begin(), ranges.end(),
              [](const HighlightRange &a, const HighlightRange &b) { return a.start < b.start; });
    QList<HighlightRange> result;
    for (const HighlightRange &range : std::as_const(ranges)) {
        if (!result.isEmpty() && range.start <= result.last().end)
            result.last().end = std::max(result.last().end, range.end);
        else
            result.append(range);
    }
    return result;
}

// Runs of white space become one space; both ends trimmed.
QString foldedSpaces(const QString &text)
{
    QString result;
    result.reserve(text.size());
    bool inSpace = false;
    for (const QChar c : text) {
        if (isSearchSpace(c)) {
            inSpace = true;
            continue;
        }
        if (inSpace && !result.isEmpty())
            result.append(QLatin1Char(' '));
        inSpace = false;
        result.append(c);
    }
    return result;
}

qsizetype windowStart(const QString &text, qsizetype firstHit)
{
    if (firstHit <= kSnippetFromStart)
        return 0;
    qsizetype start = firstHit - kSnippetLead;
    const qsizetype space = text.lastIndexOf(QLatin1Char(' '), start);
    if (space >= 0 && start - space <= kSpaceReach)
        return space + 1;
    while (start > 0 && isJoiningUnit(text.at(start)))
        --start;
    return start;
}

qsizetype windowEnd(const QString &text, qsizetype start)
{
    const qsizetype length = text.size();
    qsizetype end = std::min(length, start + kSnippetLength);
    while (end < length && end > start && isJoiningUnit(text.at(end)))
        --end;
    return end;
}

QString trimmedSpaces(QStringView text)
{
    while (!text.isEmpty() && text.front() == QLatin1Char(' '))
        text = text.mid(1);
    while (!text.isEmpty() && text.back() == QLatin1Char(' '))
        text.chop(1);
    return text.toString();
}

} // namespace

bool isSearchSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x20 || inRange(u, 0x09, 0x0D) || u == 0xA0 || u == 0x1680 || inRange(u, 0x2000, 0x200A)
           || u == 0x2028 || u == 0x2029 || u == 0x202F || u == 0x205F || u == 0x3000 || u == 0xFEFF;
}

QStringList searchTerms(const QString &query)
{
    const QString lower = query.toLower();
    QStringList terms;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= lower.size(); ++i) {
        const bool space = i == lower.size() || isSearchSpace(lower.at(i));
        if (space && start >= 0) {
            terms.append(lower.mid(start, i - start));
            start = -1;
        } else if (!space && start < 0) {
            start = i;
        }
    }
    return terms;
}

DeviceMatches deviceMatches(const QList<Note> &notes, const QString &query)
{
    const QStringList terms = searchTerms(query);
    if (terms.isEmpty())
        return {};
    QList<std::pair<int, const Note *>> scored;
    for (const Note &note : notes) {
        const QString title = note.title().toLower();
        const QString summary = note.summary().value_or(QString()).toLower();
        const QString refined = note.refinedText().toLower();
        const QString original = note.originalText().toLower();
        int score = 0;
        bool missing = false;
        for (const QString &term : terms) {
            const int points = (title.contains(term) ? 3 : 0) + (summary.contains(term) ? 2 : 0)
                               + (refined.contains(term) || original.contains(term) ? 1 : 0);
            if (points == 0) {
                missing = true;
                break;
            }
            score += points;
        }
        if (!missing)
            scored.append({score, &note});
    }
    return rankScored(std::move(scored));
}

QList<HighlightRange> highlightRanges(const QString &text, const QString &query)
{
    QStringList terms = searchTerms(query);
    terms.removeDuplicates();
    if (text.isEmpty() || terms.isEmpty())
        return {};
    // Positions must be positions in the caller's text, so a text whose lower-cased form has another length
    // is searched as it is.
    const QString lower = text.toLower();
    const QString &searched = lower.size() == text.size() ? lower : text;
    QList<HighlightRange> ranges;
    for (const QString &term : std::as_const(terms)) {
        if (hasMyanmar(term)) {
            markBurmeseTerm(searched, term, ranges);
        } else if (term.size() >= 3 || (term.size() == 2 && terms.size() == 1)) {
            addAll(searched, term, true, ranges);
        }
    }
    return merged(std::move(ranges));
}

std::optional<SearchSnippet> snippetFor(const QList<std::optional<QString>> &fields, const QString &query)
{
    for (const std::optional<QString> &field : fields) {
        if (!field)
            continue;
        const QString text = foldedSpaces(*field);
        if (text.isEmpty())
            continue;
        const QList<HighlightRange> ranges = highlightRanges(text, query);
        if (ranges.isEmpty())
            continue;
        const qsizetype start = windowStart(text, ranges.first().start);
        const qsizetype end = windowEnd(text, start);
        QString excerpt = trimmedSpaces(QStringView(text).mid(start, end - start));
        if (start > 0)
            excerpt.prepend(kEllipsis);
        if (end < text.size())
            excerpt.append(kEllipsis);
        return SearchSnippet{excerpt};
    }
    return std::nullopt;
}

} // namespace corvella
