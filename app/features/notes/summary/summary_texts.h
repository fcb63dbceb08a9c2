#pragma once

// Texts of the summary card and its sheets that are built from pieces: ages, version tags, the translated
// tag and the vocabulary message. Each takes the catalogue, so that a view can follow its own language.

#include "core/l10n/app_localizations.h"
#include "domain/notes/summary_edits/overview_versions_repository.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace corvella::summary_texts {

// The catalogue of a view's language code; English while the view has not said.
const AppLocalizations &forLanguage(const QString &languageCode);

// "just now", "5m ago", "3h ago", "6d ago", "2w ago": whole units from then to now; a future time is "just
// now".
QString relativeAge(const AppLocalizations &l10n, const QDateTime &then, const QDateTime &now);
// "Shortest" ... "Longest"; any other code as written.
QString lengthLabel(const AppLocalizations &l10n, const QString &code);
// The tag of a history row: "Current" for the current summary (no version), "Your edit", "AI · Medium" or
// "AI version".
QString versionTag(const AppLocalizations &l10n, const std::optional<OverviewVersion> &version);
// "Translated to Thai"; in Burmese the language's name comes first.
QString translatedTo(const AppLocalizations &l10n, const QString &languageCode);
// "“John” added to Vocabulary"; in Burmese the quoted term comes first too.
QString addedToVocabulary(const AppLocalizations &l10n, const QString &term);

} // namespace corvella::summary_texts
