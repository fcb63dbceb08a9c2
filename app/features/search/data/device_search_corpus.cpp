#include "features/search/data/device_search_corpus.h"

#include <utility>

namespace corvella {

std::shared_ptr<const DeviceSearchCorpus> DeviceSearchCorpus::build(const QList<Note> &notes,
                                                                    const DeviceSearchCorpus *previous)
{
    auto corpus = std::make_shared<DeviceSearchCorpus>();
    corpus->m_notes.reserve(notes.size());
    corpus->m_indexById.reserve(notes.size());
    for (const Note &note : notes) {
        const qsizetype earlier = previous ? previous->m_indexById.value(note.id(), -1) : -1;
        corpus->m_indexById.insert(note.id(), corpus->m_notes.size());
        corpus->m_notes.append(earlier >= 0 ? previous->m_notes.at(earlier).updatedTo(note)
                                            : SearchableNote::from(note));
    }
    return corpus;
}

QList<Note> DeviceSearchCorpus::notes() const
{
    QList<Note> result;
    result.reserve(m_notes.size());
    for (const SearchableNote &note : m_notes)
        result.append(note.note);
    return result;
}

QList<QList<qsizetype>> DeviceSearchCorpus::slices(const std::optional<QStringList> &candidateIds,
                                                   qsizetype sliceSize) const
{
    QList<qsizetype> positions;
    if (candidateIds) {
        positions.reserve(candidateIds->size());
        for (const QString &id : *candidateIds) {
            const qsizetype at = m_indexById.value(id, -1);
            if (at >= 0)
                positions.append(at);
        }
    } else {
        positions.reserve(m_notes.size());
        for (qsizetype at = 0; at < m_notes.size(); ++at)
            positions.append(at);
    }
    return slicesOf(positions, sliceSize);
}

QList<QList<qsizetype>> DeviceSearchCorpus::slicesOf(const QList<qsizetype> &positions, qsizetype sliceSize)
{
    QList<QList<qsizetype>> result;
    for (qsizetype from = 0; from < positions.size(); from += sliceSize)
        result.append(positions.mid(from, sliceSize));
    return result;
}

DeviceSearchCorpus::SliceScores DeviceSearchCorpus::scoreSlice(const QList<SearchTerm> &terms,
                                                               const QList<qsizetype> &positions) const
{
    SliceScores result;
    for (const qsizetype at : positions) {
        const SearchableNote &note = m_notes.at(at);
        if (const std::optional<int> score = searchScore(note, terms)) {
            result.scored.append({*score, &note.note});
            result.matched.append(at);
        }
    }
    return result;
}

DeviceMatches DeviceSearchCorpus::matches(const QStringList &terms, const std::optional<QStringList> &candidateIds) const
{
    if (terms.isEmpty())
        return {};
    const QList<SearchTerm> prepared = SearchTerm::listFrom(terms);
    Scored scored;
    for (const QList<qsizetype> &slice : slices(candidateIds, m_notes.size() + 1))
        scored.append(scoreSlice(prepared, slice).scored);
    return rankScored(std::move(scored));
}

} // namespace corvella
