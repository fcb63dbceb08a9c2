#pragma once

#include <QDateTime>
#include <QString>

namespace corvella {

// A time written the way a locale writes the fields of a skeleton ("jm" hour and minute, "MMMd" abbreviated
// month and day, "MMMEd" with the weekday), by ICU's pattern generator, in the time's own zone. The digits are
// the locale's: callers that send ASCII digits pass the result through latinDigits. A locale or skeleton ICU
// cannot use gives the time in ISO form, so a caller never gets an empty text for a valid time.
QString formatDateSkeleton(const QDateTime &time, const QString &skeleton, const QString &localeTag);

} // namespace corvella
