/*
 * Builds the localized date and time phrase of a note and the minutes-and-seconds text of a
 * recording.
 */
#include "domain/notes/presentation/note_time_phrases.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/date_format.h"

#include <cmath>

namespace corvella {

QString formatNoteDateTime(const AppLocalizations &l10n, const QDateTime &time, const QDateTime &now)
{
    // Both times are turned into local time before their years are compared, so around New Year
    // the year is left out or shown by the user's own calendar day.
    const QDate date = time.toLocalTime().date();
    const QString month = monthShortName(l10n, date.month());
    const QString day = QString::number(date.day());
    const bool thisYear = date.year() == now.toLocalTime().date().year();
    QString datePart;
    if (l10n.isMyanmar()) {
        datePart = month + QLatin1Char(' ') + day + QStringLiteral(" ရက်");
        if (!thisYear)
            datePart = QString::number(date.year()) + QLatin1Char(' ') + datePart;
    } else {
        datePart = month + QLatin1Char(' ') + day;
        if (!thisYear)
            datePart += QStringLiteral(", ") + QString::number(date.year());
    }
    return datePart + QStringLiteral(" · ") + formatNoteTimeOfDay(l10n, time);
}

QString formatNoteDateTime(const AppLocalizations &l10n, const QDateTime &time)
{
    return formatNoteDateTime(l10n, time, QDateTime::currentDateTime());
}

QString fmtDuration(double seconds)
{
    // std::round rounds halves away from zero.
    const qint64 whole = std::isfinite(seconds) ? static_cast<qint64>(std::round(seconds)) : 0;
    // Rounding comes before the split into fields, so 59.5 becomes 60 and reads "1:00", not
    // "0:60". Negative and non-finite lengths read "0:00".
    const qint64 total = whole < 0 ? 0 : whole;
    return QString::number(total / 60) + QLatin1Char(':') + QStringLiteral("%1").arg(total % 60, 2, 10, QLatin1Char('0'));
}

} // namespace corvella
