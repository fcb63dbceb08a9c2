#pragma once

#include "core/local_notifications/local_notification_plugin.h"

#include <QDateTime>
#include <QTimeZone>

namespace corvella {

// The first moment after `now` that falls on the weekday and time of day in the zone. A time that a change to
// summer time skips is taken as the same time on the far side of the change.
QDateTime nextWeeklyTime(const QDateTime &now, WeeklyTime when, const QTimeZone &zone = QTimeZone::systemTimeZone());

} // namespace corvella
