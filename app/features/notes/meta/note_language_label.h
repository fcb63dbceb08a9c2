#pragma once

// The label of the language a note was spoken in, as the backend wrote it ("my", "English", "Burmese (with
// English)", "en+my"): one or two languages named in the app's language, anything unknown shown as written.

#include <QString>

namespace corvella {
class AppLocalizations;
}

namespace corvella::note_meta {

// Two languages ("X (with Y)", "X + Y", "X/Y", "X, Y", "X & Y") are named and joined with "with" (a Burmese
// conjunction in Burmese); three or more, or a lone text, go through singleLanguageLabel whole.
QString noteLanguageLabel(const AppLocalizations &l10n, const QString &language);

// The name of one language token: a short code or English name of a known output language; "original" and
// anything unknown come back trimmed, as written.
QString singleLanguageLabel(const AppLocalizations &l10n, const QString &token);

} // namespace corvella::note_meta
