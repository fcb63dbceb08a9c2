#pragma once

#include <QDateTime>
#include <QString>

namespace corvella {

class AppLocalizations;

// The title a new voice memo gets, from the local time it was saved: "Voice memo — Mar 7, 9:05 PM". In
// Burmese the prefix, the month and the comma are Burmese; the clock keeps ASCII digits and AM/PM, so the
// title reads the same way as the note list's times.
QString voiceMemoTitle(const QDateTime &time, const AppLocalizations &l10n);
QString voiceMemoTitle(const QDateTime &time);

} // namespace corvella
