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

DeviceMatches DeviceSearchCorpus::matches(const QStringList &terms, const std::optional<QStringList> &candidateIds) const
{
    if (terms.isEmpty())
        return {};
    QList<std::pair<int, const SearchableNote *>> scored;
    const auto consider = [&](const SearchableNote &note) {
        if (const std::optional<int> score = searchScore(note, terms))
            scored.append({*score, &note});
    };
    if (candidateIds) {
        for (const QString &id : *candidateIds) {
            const qsizetype at = m_indexById.value(id, -1);
            if (at >= 0)
                consider(m_notes.at(at));
        }
    } else {
        for (const SearchableNote &note : m_notes)
            consider(note);
    }
    return rankScored(std::move(scored));
}

} // namespace corvella
