#include "features/search/utils/searchable_note.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstring>
#include <functional>

namespace corvella {

namespace {

bool hasLoneSurrogate(const QString &text)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return true;
    }
    return false;
}

// Where the needle's bytes first occur in the haystack's, or -1. A note's text is searched for every term of
// every keystroke, and the C library's memmem reads it about a byte at a time: here sixteen places are tried at
// once by their first and last byte, and only places where both agree are compared in full.
qsizetype findBytes(const char *haystack, std::size_t size, const char *needle, std::size_t length)
{
    if (length == 0)
        return 0;
    if (length > size)
        return -1;
    if (length == 1) {
        const void *found = std::memchr(haystack, needle[0], size);
        return found ? static_cast<const char *>(found) - haystack : -1;
    }
    std::size_t at = 0;
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi8(needle[0]);
    const __m128i last = _mm_set1_epi8(needle[length - 1]);
    for (; at + length - 1 + 16 <= size; at += 16) {
        const __m128i starts = _mm_loadu_si128(reinterpret_cast<const __m128i *>(haystack + at));
        const __m128i ends = _mm_loadu_si128(reinterpret_cast<const __m128i *>(haystack + at + length - 1));
        unsigned mask = unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(starts, first), _mm_cmpeq_epi8(ends, last))));
        while (mask != 0) {
            const std::size_t place = at + std::size_t(__builtin_ctz(mask));
            if (std::memcmp(haystack + place + 1, needle + 1, length - 2) == 0)
                return qsizetype(place);
            mask &= mask - 1;
        }
    }
#endif
    const void *found = memmem(haystack + at, size - at, needle, length);
    return found ? static_cast<const char *>(found) - haystack : -1;
}

// Where the term can first be in one field, from what an earlier term inside it told (none: nothing known).
qint32 boundFrom(const qint32 *before, int field, qint32 shift)
{
    if (!before)
        return 0;
    return before[field] < 0 ? -1 : std::max<qint32>(0, before[field] - shift);
}

// A term's points from its places in the four fields: 3 for the title, 2 for the summary, 1 for either text.
int pointsAt(const qint32 *at)
{
    return (at[0] >= 0 ? 3 : 0) + (at[1] >= 0 ? 2 : 0) + (at[2] >= 0 || at[3] >= 0 ? 1 : 0);
}

} // namespace

QList<SearchTerm> SearchTerm::listFrom(const QStringList &terms, const QList<TermHint> &hints)
{
    QList<SearchTerm> result;
    result.reserve(terms.size());
    for (qsizetype t = 0; t < terms.size(); ++t) {
        const QString &term = terms.at(t);
        SearchTerm prepared{term, term.toUtf8(), !hasLoneSurrogate(term), {}, {}};
        if (prepared.wholeCharacters)
            prepared.bytes.add(prepared.utf8);
        // A note the earlier query matched holds the earlier term, and with it every pair of its bytes.
        const TermHint hint = t < hints.size() ? hints.at(t) : TermHint{};
        const qsizetype knownFrom = hint.earlier >= 0 ? hint.shift : 0;
        const qsizetype knownTo = hint.earlier >= 0 ? hint.shift + hint.earlierBytes : 0;
        for (qsizetype i = 0; i + 1 < prepared.utf8.size(); ++i) {
            if (i >= knownFrom && i + 2 <= knownTo)
                continue;
            prepared.pairBits.append(PairSet::bitOf(uchar(prepared.utf8.at(i)), uchar(prepared.utf8.at(i + 1))));
        }
        result.append(prepared);
    }
    return result;
}

void ByteSet::add(const QByteArray &bytes)
{
    for (const char byte : bytes) {
        const uchar value = uchar(byte);
        words[value >> 6] |= quint64(1) << (value & 63);
    }
}

quint16 PairSet::bitOf(uchar first, uchar second)
{
    const quint32 pair = (quint32(first) << 8) | second;
    return quint16((pair * 2654435761u) >> 20);
}

void PairSet::addPairsOf(const QByteArray &utf8)
{
    const auto *bytes = reinterpret_cast<const uchar *>(utf8.constData());
    for (qsizetype i = 0; i + 1 < utf8.size(); ++i) {
        const quint16 bit = bitOf(bytes[i], bytes[i + 1]);
        words[bit >> 6] |= quint64(1) << (bit & 63);
    }
}

bool PairSet::mayHold(const SearchTerm &term) const
{
    // Only a whole-character term is looked for through its bytes; any other is read for in full.
    if (!term.wholeCharacters)
        return true;
    for (const quint16 bit : term.pairBits) {
        if (!(words[bit >> 6] & (quint64(1) << (bit & 63))))
            return false;
    }
    return true;
}

SearchableField SearchableField::from(const QString &lowered)
{
    if (hasLoneSurrogate(lowered)) {
        SearchableField field{QByteArray(), lowered, {}};
        field.bytes.fill();
        return field;
    }
    SearchableField field{lowered.toUtf8(), QString(), {}};
    field.bytes.add(field.utf8);
    return field;
}

bool SearchableField::contains(const SearchTerm &term) const
{
    if (!text.isNull())
        return text.contains(term.text);
    if (!term.wholeCharacters)
        return QString::fromUtf8(utf8).contains(term.text);
    // UTF-8 never starts a character inside another one, so a whole-character term matches only where its
    // characters begin.
    return firstFrom(term, 0) >= 0;
}

qint32 SearchableField::firstFrom(const SearchTerm &term, qint32 from) const
{
    // Positions are kept for the UTF-8 form only; elsewhere a hit is told from none, and read from the start.
    if (!text.isNull())
        return text.contains(term.text) ? 0 : -1;
    if (!term.wholeCharacters)
        return QString::fromUtf8(utf8).contains(term.text) ? 0 : -1;
    if (!bytes.holdsAll(term.bytes))
        return -1;
    // The first keystroke of a query, and a new word's, is one letter, which most notes of a large library hold
    // somewhere: its byte's presence answers without a pass over the text.
    if (term.utf8.size() == 1)
        return from;
    const qsizetype found = findBytes(utf8.constData() + from, std::size_t(utf8.size() - from), term.utf8.constData(),
                                      std::size_t(term.utf8.size()));
    return found < 0 ? -1 : qint32(found + from);
}

SearchableNote SearchableNote::from(const Note &note)
{
    SearchableNote searchable{note, SearchableField::from(note.title().toLower()),
                              SearchableField::from(note.summary().value_or(QString()).toLower()),
                              SearchableField::from(note.refinedText().toLower()),
                              SearchableField::from(note.originalText().toLower()),
                              PairSet{}};
    for (const SearchableField *field : {&searchable.title, &searchable.summary, &searchable.refinedText,
                                         &searchable.originalText}) {
        // A field kept as UTF-16 has no bytes to take pairs from, so nothing may be ruled out for the note.
        if (!field->text.isNull()) {
            searchable.pairs.fill();
            break;
        }
        searchable.pairs.addPairsOf(field->utf8);
    }
    return searchable;
}

SearchableNote SearchableNote::updatedTo(const Note &newer) const
{
    if (newer.title() != note.title() || newer.summary().value_or(QString()) != note.summary().value_or(QString())
        || newer.refinedText() != note.refinedText() || newer.originalText() != note.originalText())
        return from(newer);
    SearchableNote copy = *this;
    copy.note = newer;
    return copy;
}

std::optional<int> searchScoreBounded(const SearchableNote &note, const QList<SearchTerm> &terms,
                                      const QList<TermHint> &hints, const qint32 *earlier, qint32 *found)
{
    for (const SearchTerm &term : terms) {
        if (!note.pairs.mayHold(term))
            return std::nullopt;
    }
    int score = 0;
    for (qsizetype i = 0; i < terms.size(); ++i) {
        const SearchTerm &term = terms.at(i);
        const TermHint hint = i < hints.size() ? hints.at(i) : TermHint{};
        const qint32 *before = hint.earlier >= 0 && earlier ? earlier + hint.earlier * 4 : nullptr;
        qint32 *at = found + i * 4;
        if (before && hint.same) {
            std::copy(before, before + 4, at);
            score += pointsAt(at);
            continue;
        }
        const auto look = [&](int field, const SearchableField &text) {
            const qint32 from = boundFrom(before, field, hint.shift);
            return from < 0 ? -1 : text.firstFrom(term, from);
        };
        at[0] = look(0, note.title);
        at[1] = look(1, note.summary);
        at[2] = look(2, note.refinedText);
        // Either text gives the point; the original one is read only when the refined one lacks the term.
        at[3] = at[2] >= 0 ? boundFrom(before, 3, hint.shift) : look(3, note.originalText);
        const int points = pointsAt(at);
        if (points == 0)
            return std::nullopt;
        score += points;
    }
    return score;
}

DeviceMatches rankScored(QList<std::pair<int, const Note *>> scored)
{
    const auto better = [](const std::pair<int, const Note *> &a, const std::pair<int, const Note *> &b) {
        if (a.first != b.first)
            return a.first > b.first;
        if (a.second->updatedAt() != b.second->updatedAt())
            return a.second->updatedAt() > b.second->updatedAt();
        // Then as the notes are listed (each list scored is one array, so by address): whichever notes were
        // scored, and in whatever order, equal notes come out in the same order.
        return std::less<const Note *>()(a.second, b.second);
    };
    DeviceMatches matches;
    matches.total = int(scored.size());
    const qsizetype kept = std::min<qsizetype>(scored.size(), DeviceMatches::kMaxNotes);
    std::partial_sort(scored.begin(), scored.begin() + kept, scored.end(), better);
    matches.notes.reserve(kept);
    for (qsizetype i = 0; i < kept; ++i)
        matches.notes.append(*scored.at(i).second);
    return matches;
}

} // namespace corvella
