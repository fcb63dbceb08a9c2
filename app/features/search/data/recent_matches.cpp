#include "features/search/data/recent_matches.h"

#include <QMutexLocker>

#include <algorithm>

namespace corvella {

namespace {

// Whether every match of `terms` is among the matches of `earlier`: each earlier term is inside a term of now.
bool narrows(const QStringList &earlier, const QStringList &terms)
{
    return std::all_of(earlier.cbegin(), earlier.cend(), [&terms](const QString &before) {
        return std::any_of(terms.cbegin(), terms.cend(), [&before](const QString &term) { return term.contains(before); });
    });
}

} // namespace

std::optional<RecentMatches::Matched> RecentMatches::narrowing(const QStringList &terms) const
{
    QMutexLocker lock(&m_mutex);
    const Matched *fewest = nullptr;
    for (const Matched &entry : m_entries) {
        if (narrows(entry.terms, terms) && (!fewest || entry.positions.size() < fewest->positions.size()))
            fewest = &entry;
    }
    if (!fewest)
        return std::nullopt;
    return *fewest;
}

void RecentMatches::remember(Matched matched)
{
    QMutexLocker lock(&m_mutex);
    m_entries.removeIf([&matched](const Matched &entry) { return entry.terms == matched.terms; });
    if (m_entries.size() >= kKept)
        m_entries.removeFirst();
    m_entries.append(std::move(matched));
}

} // namespace corvella
