/*
 * Tells a keyword-only reply from one with meaning matches; the emptiness test is needed because
 * all_of accepts an empty list.
 */
#include "features/search/models/search_outcome.h"

#include <algorithm>

namespace corvella {

bool looksDegraded(const QList<SearchResult> &results)
{
    return !results.isEmpty() && std::all_of(results.begin(), results.end(), [](const SearchResult &hit) {
        return hit.matchType == QStringLiteral("keyword") && hit.similarity == 0;
    });
}

} // namespace corvella
