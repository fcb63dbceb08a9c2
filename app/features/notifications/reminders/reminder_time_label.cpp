#include "features/notifications/reminders/reminder_time_label.h"

#include "core/l10n/date_format.h"

#include <QDateTime>

namespace corvella {

QString reminderTimeLabel(int hour, int minute)
{
    // A day without a daylight-saving change, in local time, so that the clock reads as given.
    return formatNoteTimeOfDay(QDateTime(QDate(2000, 1, 1), QTime(hour, minute)));
}

} // namespace corvella
