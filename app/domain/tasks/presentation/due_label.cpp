/*
 * Puts a to-do's due time and priority into words. The longer formatDueLabel does the work from
 * the clock and language it is given, first choosing the day part and then adding the time; the
 * shorter one supplies the current time and the app's language. priorityLabel stands apart and
 * uses the app's language directly.
 */
#include "domain/tasks/presentation/due_label.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/date_format.h"

namespace corvella {

QString formatDueLabel(const QDateTime &due, bool allDay, const QDateTime &now, const AppLocalizations &l10n)
{
    const QDateTime local = due.toLocalTime();
    const QDate today = now.toLocalTime().date();
    // noteDayDifference counts from the first date to the second: here from today to the due day.
    const qint64 days = noteDayDifference(now, local);
    QString label;
    // Dates decide, not hours: at 23:00 on 6 March, a to-do due at 01:00 on 7 March gives 1 and
    // reads "Tomorrow", though it is two hours away.
    if (days == 0) {
        label = l10n.text(QStringLiteral("Today"), QStringLiteral("ဒီနေ့"));
    } else if (days == 1) {
        label = l10n.text(QStringLiteral("Tomorrow"), QStringLiteral("မနက်ဖြန်"));
    } else if (days == -1) {
        label = l10n.text(QStringLiteral("Yesterday"), QStringLiteral("မနေ့က"));
    } else {
        const QString month = monthShortName(l10n, local.date().month());
        const QString day = QString::number(local.date().day());
        // The year shows when it differs from today's, however near the day is: on 30 December
        // 2026, 3 January 2027 reads "Jan 3, 2027". On 31 December, 1 January is still "Tomorrow",
        // since the day words are tried first.
        if (local.date().year() != today.year())
            label = month + QLatin1Char(' ') + day + QStringLiteral(", ") + QString::number(local.date().year());
        else
            label = l10n.text(month + QLatin1Char(' ') + day, month + QLatin1Char(' ') + day + QStringLiteral(" ရက်"));
    }
    // Needed beside allDay: a to-do that marks its whole day by 23:59 may come with the flag
    // false.
    const bool atEndOfDay = local.time().hour() == 23 && local.time().minute() == 59;
    if (!allDay && !atEndOfDay)
        label += QStringLiteral(", ") + formatNoteTimeOfDay(local);
    // Applied last, so that it covers the day, the year and the time alike.
    return latinDigits(label);
}

QString formatDueLabel(const QDateTime &due, bool allDay)
{
    return formatDueLabel(due, allDay, QDateTime::currentDateTime(), l10nForCurrentLocale());
}

QString priorityLabel(const QString &priority)
{
    // Letter case counts: "High" matches none of the three and is shown as it came, untranslated.
    if (priority == QLatin1String("high"))
        return l10nText(QStringLiteral("High"), QStringLiteral("အရေးကြီး"), "to-do priority");
    if (priority == QLatin1String("medium"))
        return l10nText(QStringLiteral("Med"), QStringLiteral("အလယ်အလတ်"));
    if (priority == QLatin1String("low"))
        return l10nText(QStringLiteral("Low"), QStringLiteral("မကြီး"), "to-do priority");
    return priority;
}

} // namespace corvella
