#pragma once

#include "domain/dictation/models/dictation_style.h"

#include <QString>

#include <optional>

namespace corvella {

class AppLocalizations;

// Names, flags and tags of dictation output languages, looked up in the shared output-language table by exact
// code. "ORIGINAL" has neither a name nor a flag here: it means "as spoken".
std::optional<QString> dictationLanguageName(const QString &code, const AppLocalizations &l10n);
std::optional<QString> dictationLanguageName(const QString &code);
std::optional<QString> dictationLanguageFlag(const QString &code);

// The table code of a spoken language as the transcription reports it, by name or by code ("Burmese",
// "Chinese (Traditional)", "english"); text that names no row comes back trimmed, blank text as none.
std::optional<QString> dictationLanguageCodeFor(const std::optional<QString> &spoken);

// The short tag the host shows while it writes ("→ 🇯🇵", "🇲🇲 → 🇺🇸 · Casual"); none when the output is
// as spoken in every respect.
std::optional<QString> dictationOutputTag(const AppLocalizations &l10n, const std::optional<QString> &language,
                                          DictationStyle style, const std::optional<QString> &spoken);

} // namespace corvella
