#pragma once

// Short labels of a note that the card, the actions sheet and the summary view share: its category and the
// writing style it was rewritten in.

#include <QString>

#include <optional>

namespace corvella {

class AppLocalizations;

struct NoteCategoryMeta
{
    QString icon; // a glyph name of the notes widgets ("people", "graduation-cap", ...)
    QString label;
};

// The known categories, compared exactly: "Meeting" with a capital M is no category. None for anything else.
std::optional<NoteCategoryMeta> noteCategoryMeta(const AppLocalizations &l10n, const std::optional<QString> &category);

// A style name that means "no rewriting": "keep original" or "original", ignoring case and surrounding space.
bool isNoStyleName(const std::optional<QString> &name);

// The trimmed style name, "Keep original" for a no-style name, none for a blank or missing one.
std::optional<QString> noteStyleLabel(const AppLocalizations &l10n, const std::optional<QString> &styleName);

} // namespace corvella
