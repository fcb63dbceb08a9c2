#pragma once

// The texts of the search screen that depend on what is shown: fallback explanations and count lines.

#include "features/search/models/search_outcome.h"

#include <QString>

namespace corvella {

class AppLocalizations;

// Where a fallback's explanation stands: in the notice above results, or in the view shown when nothing matched.
enum class FallbackPlace { notice, noResults };

// The explanation of a fallback. Only unreachable gets the blocked-network line, because only then is the
// user's network the likely reason; offline and words are never about the network blocking the servers.
QString fallbackText(const AppLocalizations &l10n, SearchFallback fallback, FallbackPlace place,
                     bool networkBlocked);

// "Showing the top N".
QString showingTopText(const AppLocalizations &l10n, int shown);
// The label of the entry that hands the words to the search by meaning.
QString byMeaningLabel(const AppLocalizations &l10n, const QString &query);
// The title of a note or hit without one.
QString untitledText(const AppLocalizations &l10n);

} // namespace corvella
