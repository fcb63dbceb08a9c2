/*
 * Scores queries against a fixed list of notes, which are addressed by their position in that
 * list. The work is cut into slices of positions, taken from candidate ids, from the whole list or
 * from an earlier query's matches. Scoring a slice writes only to its own result, so slices can
 * run on different threads. Scored entries point into the corpus's own notes, so the corpus must
 * stay alive until they have been ranked.
 */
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
        // Taken before the append, so the size equals the position this note is about to get. If
        // an id repeats, the later note wins the index.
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

QList<DeviceSearchCorpus::Slice> DeviceSearchCorpus::slices(const std::optional<QStringList> &candidateIds,
                                                           qsizetype sliceSize) const
{
    QList<qsizetype> positions;
    // An empty candidate list yields no slices and so no matches, while an absent list means every
    // note.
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
    QList<Slice> result;
    // The loop advances by sliceSize, which must be above zero: 1,200 positions at 500 give slices
    // of 500, 500 and 200.
    for (qsizetype from = 0; from < positions.size(); from += sliceSize)
        result.append(Slice{positions.mid(from, sliceSize), {}});
    return result;
}

QList<DeviceSearchCorpus::Slice> DeviceSearchCorpus::slicesOf(const RecentMatches::Matched &earlier, qsizetype sliceSize)
{
    // With 2 terms the stride is 8, so the slice starting at position entry 500 takes its places
    // from index 4,000.
    const qsizetype stride = earlier.terms.size() * 4;
    QList<Slice> result;
    for (qsizetype from = 0; from < earlier.positions.size(); from += sliceSize)
        result.append(Slice{earlier.positions.mid(from, sliceSize), earlier.places.mid(from * stride, sliceSize * stride)});
    return result;
}

DeviceSearchCorpus::SliceScores DeviceSearchCorpus::scoreSlice(const QList<SearchTerm> &terms,
                                                               const QList<TermHint> &hints, const Slice &slice) const
{
    SliceScores result;
    // Derived from the slice itself because the earlier query may have had a different number of
    // terms than this one.
    const qsizetype earlierStride = slice.positions.isEmpty() ? 0 : slice.earlierPlaces.size() / slice.positions.size();
    QList<qint32> found(terms.size() * 4);
    for (qsizetype i = 0; i < slice.positions.size(); ++i) {
        const qsizetype at = slice.positions.at(i);
        const SearchableNote &note = m_notes.at(at);
        const qint32 *earlier = earlierStride > 0 ? slice.earlierPlaces.constData() + i * earlierStride : nullptr;
        if (const std::optional<int> score = searchScoreBounded(note, terms, hints, earlier, found.data())) {
            result.scored.append({*score, &note.note});
            result.matched.append(at);
            // Copies the values out, so the buffer can be reused for the next note.
            result.places.append(found);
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
    // The added one keeps the slice size above zero for an empty corpus.
    for (const Slice &slice : slices(candidateIds, m_notes.size() + 1))
        scored.append(scoreSlice(prepared, {}, slice).scored);
    return rankScored(std::move(scored));
}

} // namespace corvella
