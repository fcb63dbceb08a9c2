#pragma once

// Day sections and clock times for lists and cards. Every function converts the given time to local time
// first; days are compared as calendar dates, never as 24-hour periods, so a daylight-saving change never
// moves a note into the wrong section. The overloads without `now` read the clock; texts follow
// l10nForCurrentLocale(). Digits are always ASCII.

#include <QDate>
#include <QDateTime>
#include <QString>

namespace corvella {

class AppLocalizations;

// Myanmar digits (U+1040-U+1049) become ASCII digits; everything else is kept.
QString latinDigits(const QString &text);

// The local date as "2024-03-05".
QString noteSectionKey(const QDateTime &time);

// Calendar days from the local date of `time` to the local date of `now` (0 or less for later today and
// for the future).
qint64 noteDayDifference(const QDateTime &time, const QDateTime &now);

bool isNoteSectionToday(const QDateTime &time);
bool isNoteSectionToday(const QDateTime &time, const QDateTime &now);

// "Today", "Yesterday", "Monday" within a week, else "Monday Mar 4" with ", 2023" when the year differs.
QString formatNoteSectionHeader(const QDateTime &time);
QString formatNoteSectionHeader(const QDateTime &time, const QDateTime &now, const AppLocalizations &l10n);

// "9:05 AM", the same in both languages.
QString formatNoteTimeOfDay(const QDateTime &time);
// "9:05 AM" in English; in Burmese the catalogue's time-of-day word before the 12-hour clock ("နံနက် 9:05").
// Morning runs to 11:59, noon from 12:00 to 15:59, evening from 16:00 to 18:59, night from 19:00.
QString formatNoteTimeOfDay(const AppLocalizations &l10n, const QDateTime &time);

// Weekday 1 = Monday ... 7 = Sunday (any other number gives Sunday); month 1 ... 12 (any other gives
// December). For other date formatters of the app.
QString weekdayName(const AppLocalizations &l10n, int weekday);
QString monthShortName(const AppLocalizations &l10n, int month);

} // namespace corvella
