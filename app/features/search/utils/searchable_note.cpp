#include "features/search/utils/searchable_note.h"

#include <algorithm>

namespace corvella {

SearchableNote SearchableNote::from(const Note &note)
{
    return SearchableNote{note, note.title().toLower(), note.summary().value_or(QString()).toLower(),
                          note.refinedText().toLower(), note.originalText().toLower()};
}

SearchableNote SearchableNote::updatedTo(const Note &newer) const
{
    const QString newerSummary = newer.summary().value_or(QString());
    if (newer.title() != note.title() || newerSummary != note.summary().value_or(QString())
        || newer.refinedText() != note.refinedText() || newer.originalText() != note.originalText())
        return from(newer);
    SearchableNote copy = *this;
    copy.note = newer;
    return copy;
}

std::optional<int> searchScore(const SearchableNote &note, const QStringList &terms)
{
    int score = 0;
    for (const QString &term : terms) {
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

DeviceMatches rankScored(QList<std::pair<int, const SearchableNote *>> scored)
{
    const auto better = [](const std::pair<int, const SearchableNote *> &a,
                           const std::pair<int, const SearchableNote *> &b) {
        if (a.first != b.first)
            return a.first > b.first;
        return a.second->note.updatedAt() > b.second->note.updatedAt();
    };
    DeviceMatches matches;
    matches.total = int(scored.size());
    const qsizetype kept = std::min<qsizetype>(scored.size(), DeviceMatches::kMaxNotes);
    std::partial_sort(scored.begin(), scored.begin() + kept, scored.end(), better);
    matches.notes.reserve(kept);
    for (qsizetype i = 0; i < kept; ++i)
        matches.notes.append(scored.at(i).second->note);
    return matches;
}

} // namespace corvella
