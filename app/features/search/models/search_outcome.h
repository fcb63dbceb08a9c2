#pragma once

#include "core/api/api_records.h"

#include <QList>

#include <optional>

namespace corvella {

// A reply of the smart search, hits in the order to show them.
struct SmartSearchResponse
{
    QList<SearchResult> results;
    // The server found no meaning matches and answered with keyword hits only.
    bool degraded = false;
};

// Why word matches stand in for smart results.
enum class SearchFallback {
    offline, // the device is offline
    unreachable, // the smart search failed or took too long while online
    words, // the server answered with keyword hits only
};

// What the search screen shows for a query. With offline or unreachable the results are always empty; with
// words they are the server's keyword hits.
struct SearchOutcome
{
    QList<SearchResult> results;
    std::optional<SearchFallback> fallback;
};

// True when the hits are not empty and every one is a keyword hit with no similarity: the server's answer when
// it could not search by meaning.
bool looksDegraded(const QList<SearchResult> &results);

} // namespace corvella
