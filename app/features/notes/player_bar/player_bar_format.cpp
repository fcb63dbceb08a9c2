#include "features/notes/player_bar/player_bar_format.h"

#include <QtMath>

#include <cmath>

namespace corvella {

QString formatPlaybackTime(PlaybackMs time)
{
    const qint64 totalSeconds = std::max<qint64>(0, time.count()) / 1000;
    const qint64 hours = totalSeconds / 3600;
    const qint64 minutes = totalSeconds / 60 - 60 * hours;
    const qint64 seconds = totalSeconds - 60 * (totalSeconds / 60);
    const QString mm = QString::number(minutes).rightJustified(2, u'0');
    const QString ss = QString::number(seconds).rightJustified(2, u'0');
    if (hours > 0)
        return QStringLiteral("%1:%2:%3").arg(hours).arg(mm, ss);
    return mm + u':' + ss;
}

QString formatPlaybackSpeed(double speed)
{
    if (speed == std::round(speed))
        return QString::number(qint64(std::round(speed))) + QStringLiteral("×");
    // 'g' with enough digits gives the shortest form that reads back as the same number.
    return QString::number(speed, 'g', 15) + QStringLiteral("×");
}

const QList<double> &playbackSpeeds()
{
    static const QList<double> speeds{0.75, 1.0, 1.25, 1.5, 2.0};
    return speeds;
}

double playbackProgress(PlaybackMs position, PlaybackMs duration)
{
    if (duration.count() < 1)
        return 0.0;
    return std::clamp(double(position.count()) / double(duration.count()), 0.0, 1.0);
}

PlaybackMs displayDuration(bool playerHasSource, PlaybackMs playerDuration, std::optional<double> entrySeconds)
{
    if (playerHasSource && playerDuration.count() > 0)
        return playerDuration;
    if (!entrySeconds)
        return PlaybackMs(0);
    return PlaybackMs(qint64(std::llround(*entrySeconds * 1000.0)));
}

PlaybackMs chipTime(bool isPlaying, PlaybackMs position, PlaybackMs duration)
{
    return isPlaying || position.count() > 0 ? position : duration;
}

} // namespace corvella
