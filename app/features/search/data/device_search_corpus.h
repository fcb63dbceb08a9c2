#pragma once

#include "features/notes/models/note.h"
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
// word search, which every query scores against. Immutable once built, so a query can read it off the event
// loop while a newer one is being built.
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

private:
    QList<SearchableNote> m_notes;
    QHash<QString, qsizetype> m_indexById;
};

} // namespace corvella
