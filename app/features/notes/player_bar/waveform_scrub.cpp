/*
 * Converts between pointer positions, playback times and the text read out for them, keeping no
 * state between calls.
 */
#include "features/notes/player_bar/waveform_scrub.h"

#include <algorithm>
#include <cmath>

namespace corvella {

std::optional<PlaybackMs> seekFromDx(double x, double width, PlaybackMs duration)
{
    // Written as a negation so that a NaN width is refused too, not only zero and negative ones.
    if (!(width > 0))
        return std::nullopt;
    const double fraction = std::clamp(x / width, 0.0, 1.0);
    const qint64 total = duration.count() > 0 ? duration.count() : 1;
    // For example, x 150 on a width of 300 over 60,000 ms gives 0.5, so 30,000 ms.
    return PlaybackMs(qint64(std::llround(fraction * double(total))));
}

PlaybackMs clampTo(PlaybackMs position, PlaybackMs duration)
{
    if (position.count() < 0)
        return PlaybackMs(0);
    if (duration.count() > 0 && position > duration)
        return duration;
    return position;
}

QString scrubberValueText(PlaybackMs position, PlaybackMs duration, const QString &languageCode)
{
    const QString at = formatPlaybackTime(position);
    const QString total = formatPlaybackTime(duration);
    if (languageCode == QLatin1String("my"))
        return QStringLiteral("%1 ထဲက %2").arg(total, at);
    return QStringLiteral("%1 of %2").arg(at, total);
}

} // namespace corvella
