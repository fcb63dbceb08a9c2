#pragma once

// Words and colours of the note page's chips and status lines, apart from the views so that they can be
// checked one by one.

#include <QColor>
#include <QString>

#include <optional>

namespace corvella {

class AppLocalizations;

// The language chip's label for a note's language: "Original" for none, "Burmese" for "my", otherwise the
// display name of the target language the code stands for.
QString noteLanguageLabel(const AppLocalizations &l10n, const QString &language);

// The colour of a writing style's level: deep purple, orange, green, or grey for anything else or none.
QColor styleLevelColor(const std::optional<QString> &level);

// The line under a note whose audio was removed, by the user's keep period in days: none or a negative
// period (audio kept for good, chosen after it was removed) read as the keep period.
QString audioRemovedText(const AppLocalizations &l10n, std::optional<int> retentionDays);

// How many times the quiet-recording note was shown on this device, from the stored text; missing or
// unreadable text counts as none.
int shownCountFrom(const std::optional<QString> &stored);

} // namespace corvella
