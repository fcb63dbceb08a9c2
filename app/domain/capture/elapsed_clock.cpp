/*
 * Turns a count of seconds into clock text, putting hours in front only when there are some.
 */
#include "domain/capture/elapsed_clock.h"

namespace corvella {

QString formatElapsedClock(std::chrono::seconds elapsed)
{
    const qint64 total = std::max<qint64>(elapsed.count(), 0);
    const qint64 hours = total / 3600;
    // 3723 s gives 62 % 60 = 2 and 3723 % 60 = 3, so "02:03" behind hour 1.
    const QString minutesAndSeconds = QStringLiteral("%1:%2")
                                          .arg((total / 60) % 60, 2, 10, QLatin1Char('0'))
                                          .arg(total % 60, 2, 10, QLatin1Char('0'));
    if (hours == 0) {
        return minutesAndSeconds;
    }
    return QString::number(hours) + QLatin1Char(':') + minutesAndSeconds;
}

} // namespace corvella
