#pragma once

#include <QList>
#include <QMutex>
#include <QStringList>

#include <optional>

namespace corvella {

// The notes that matched the last few queries over one corpus, by their positions in it. A note holds a term
// only where it holds every part of it, so a query each of whose earlier terms lies inside one of its own terms
// can only match notes the earlier query matched: as a query is typed, each keystroke scores the notes the one
// before it matched instead of what the word index gives (for a common word, most of the library). Searches of
// the same corpus run side by side, so it is safe to use from any thread.
class RecentMatches
{
public:
    static constexpr int kKept = 4;

    // The fewest remembered positions, ascending, among which every match of the terms lies; none when no
    // remembered query narrows them.
    std::optional<QList<qsizetype>> narrowing(const QStringList &terms) const;
    // The positions of every note that matched the terms, the oldest of the remembered queries giving way.
    void remember(const QStringList &terms, QList<qsizetype> positions);

private:
    struct Entry
    {
        QStringList terms;
        QList<qsizetype> positions;
    };

    mutable QMutex m_mutex;
    QList<Entry> m_entries; // the most recent last
};

} // namespace corvella
