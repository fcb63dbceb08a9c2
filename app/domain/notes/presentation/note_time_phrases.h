#pragma once

// The date and time phrases of notes that the cards, search, the palette and the note page share. They take
// the catalogue in use, unlike the catalogue-free clock of core/l10n/date_format.h.

#include "core/l10n/date_format.h"

#include <QDateTime>
#include <QString>

namespace corvella {

class AppLocalizations;

// "Mar 5 · 9:05 AM" within the current year, "Mar 5, 2023 · 9:05 AM" before or after it; Burmese puts the
// year first and " ရက်" after the day. The overload without `now` reads the clock.
QString formatNoteDateTime(const AppLocalizations &l10n, const QDateTime &time, const QDateTime &now);
QString formatNoteDateTime(const AppLocalizations &l10n, const QDateTime &time);

// A recording's length as minutes and two-digit seconds, without an hour field ("62:05"), rounded to the
// nearest second with halves away from zero.
QString fmtDuration(double seconds);

} // namespace corvella
