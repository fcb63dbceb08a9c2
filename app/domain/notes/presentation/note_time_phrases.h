#pragma once

// The date and time phrases of notes that the cards, search, the palette and the note page share. They take
// the catalogue in use, unlike the catalogue-free clock of core/l10n/date_format.h.

#include <QDateTime>
#include <QString>

namespace corvella {

class AppLocalizations;

// "9:05 AM" in English; in Burmese the catalogue's time-of-day word before the 12-hour clock ("နံနက် 9:05").
// Morning runs to 11:59, noon from 12:00 to 15:59, evening from 16:00 to 18:59, night from 19:00.
QString formatNoteTimeOfDay(const AppLocalizations &l10n, const QDateTime &time);

// "Mar 5 · 9:05 AM" within the current year, "Mar 5, 2023 · 9:05 AM" before or after it; Burmese puts the
// year first and " ရက်" after the day. The overload without `now` reads the clock.
QString formatNoteDateTime(const AppLocalizations &l10n, const QDateTime &time, const QDateTime &now);
QString formatNoteDateTime(const AppLocalizations &l10n, const QDateTime &time);

// A recording's length as minutes and two-digit seconds, without an hour field ("62:05"), rounded to the
// nearest second with halves away from zero.
QString fmtDuration(double seconds);

} // namespace corvella
