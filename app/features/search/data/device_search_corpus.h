#pragma once

#include "domain/notes/models/note.h"
#include "features/search/data/recent_matches.h"
#include "features/search/models/device_matches.h"
#include "features/search/utils/searchable_note.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace corvella {

// The signed-in user's notes on this device with their searched fields lower-cased: the in-memory side of the
// word search, which every query scores against. Its notes never change once it is built, so a query can read it
// off the event loop while a newer one is being built; beside them it remembers what the last queries matched.
class DeviceSearchCorpus
{
public:
    // The notes, taking the lower-cased fields of `previous` for notes whose texts did not change.
    static std::shared_ptr<const DeviceSearchCorpus> build(const QList<Note> &notes,
                                                           const DeviceSearchCorpus *previous = nullptr);

    qsizetype size() const { return m_notes.size(); }
    QList<Note> notes() const;

    // The matches of the terms, scored over the candidate notes only when they are given (ids the word index
    // found; unknown ids are ignored), else over every note.
    DeviceMatches matches(const QStringList &terms, const std::optional<QStringList> &candidateIds) const;

    // The same work in pieces that can run side by side: the positions of the notes to score, cut into slices,
    // each slice scored alone, and the scores of all slices ranked at the end. A slice of the notes an earlier
    // query matched carries where that query found its terms in them.
    using Scored = QList<std::pair<int, const Note *>>;
    struct Slice
    {
        QList<qsizetype> positions;
        QList<qint32> earlierPlaces; // empty when there was no earlier query
    };
    struct SliceScores
    {
        Scored scored;
        QList<qsizetype> matched; // the positions of the scored notes
        QList<qint32> places; // where the terms are in them (four a term a note, see TermHint)
    };
    QList<Slice> slices(const std::optional<QStringList> &candidateIds, qsizetype sliceSize) const;
    static QList<Slice> slicesOf(const RecentMatches::Matched &earlier, qsizetype sliceSize);
    SliceScores scoreSlice(const QList<SearchTerm> &terms, const QList<TermHint> &hints, const Slice &slice) const;

    // What earlier queries over these notes matched.
    RecentMatches &recentMatches() const { return m_recent; }

private:
    QList<SearchableNote> m_notes;
    QHash<QString, qsizetype> m_indexById;
    mutable RecentMatches m_recent;
};

} // namespace corvella
