#include "core/local_notifications/weekly_time.h"

namespace corvella {

QDateTime nextWeeklyTime(const QDateTime &now, WeeklyTime when, const QTimeZone &zone)
{
    const QDateTime local = now.toTimeZone(zone);
    QDate date = local.date();
    // Up to eight days ahead: today's slot may have passed already.
    for (int day = 0; day <= 7; ++day, date = date.addDays(1)) {
        if (date.dayOfWeek() != when.weekday)
            continue;
        QDateTime candidate(date, when.time, zone);
        // The time does not exist that day (the clock jumps over it): the same span after midnight lands on
        // the far side of the jump.
        if (!candidate.isValid())
            candidate = QDateTime(date, QTime(0, 0), zone).addMSecs(when.time.msecsSinceStartOfDay());
        if (candidate > now)
            return candidate;
    }
    return {};
}

} // namespace corvella
