/*
 * Stores the search text and signals only when it differs, so writing the same text back cannot
 * cause a signal loop.
 */
#include "domain/notes/state/search_query_notifier.h"

namespace corvella {

void SearchQueryNotifier::set(const QString &value)
{
    if (value == m_value)
        return;
    m_value = value;
    emit changed();
}

const Provider<SearchQueryNotifier> searchQueryProvider{"searchQueryProvider", [](ProviderScope &) {
    return std::make_unique<SearchQueryNotifier>();
}};

} // namespace corvella
