#include "features/search/utils/searchable_note.h"

#include <algorithm>
#include <cstring>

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

} // namespace

QList<SearchTerm> SearchTerm::listFrom(const QStringList &terms)
{
    QList<SearchTerm> result;
    result.reserve(terms.size());
    for (const QString &term : terms) {
        SearchTerm prepared{term, term.toUtf8(), !hasLoneSurrogate(term), {}};
        for (qsizetype i = 0; i + 1 < prepared.utf8.size(); ++i)
            prepared.pairBits.append(PairSet::bitOf(uchar(prepared.utf8.at(i)), uchar(prepared.utf8.at(i + 1))));
        result.append(prepared);
    }
    return result;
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
    if (hasLoneSurrogate(lowered))
        return SearchableField{QByteArray(), lowered};
    return SearchableField{lowered.toUtf8(), QString()};
}

bool SearchableField::contains(const SearchTerm &term) const
{
    if (!text.isNull())
        return text.contains(term.text);
    if (!term.wholeCharacters)
        return QString::fromUtf8(utf8).contains(term.text);
    // UTF-8 never starts a character inside another one, so a whole-character term matches only where its
    // characters begin.
    return memmem(utf8.constData(), std::size_t(utf8.size()), term.utf8.constData(), std::size_t(term.utf8.size()))
           != nullptr;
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

std::optional<int> searchScore(const SearchableNote &note, const QList<SearchTerm> &terms)
{
    for (const SearchTerm &term : terms) {
        if (!note.pairs.mayHold(term))
            return std::nullopt;
    }
    int score = 0;
    for (const SearchTerm &term : terms) {
        int points = 0;
        if (note.title.contains(term))
            points += 3;
        if (note.summary.contains(term))
            points += 2;
        if (note.refinedText.contains(term) || note.originalText.contains(term))
            points += 1;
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
        return a.second->updatedAt() > b.second->updatedAt();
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
