#pragma once

#include <QList>
#include <QMutex>
#include <QStringList>

#include <optional>

namespace corvella {

// The notes that matched the last few queries over one corpus, by their positions in it, with where each term
// was found in each (see TermHint). A note holds a term only where it holds every part of it, so a query each of
// whose earlier terms lies inside one of its own terms can only match notes the earlier query matched, and finds
// those terms no earlier than the earlier ones: as a query is typed, each keystroke reads only the notes the one
// before it matched, from where that one found its terms, instead of what the word index gives (for a common
// word, most of the library). Searches of the same corpus run side by side, so it is safe to use from any thread.
class RecentMatches
{
public:
    static constexpr int kKept = 4;

    struct Matched
    {
        QStringList terms;
        QList<qsizetype> positions;
        QList<qint32> places; // four a term a note, in the order of positions and terms
    };

    // The remembered query with the fewest matches among which every match of the terms lies; none when no
    // remembered query narrows them.
    std::optional<Matched> narrowing(const QStringList &terms) const;
    // What a query matched, the oldest of the remembered queries giving way.
    void remember(Matched matched);

private:
    mutable QMutex m_mutex;
    QList<Matched> m_entries; // the most recent last
};

} // namespace corvella
