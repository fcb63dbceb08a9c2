/*
 * Decides by arithmetic alone whether an imported file is shrunk, how long that may take and how
 * many bytes will go up. The estimate relies on willShrink and gives the original size when that
 * says no. Once a shrink has run, worthKeeping judges its real size instead of the estimate.
 */
#include "domain/audio/enhance/import_shrink_rules.h"

#include <algorithm>
#include <cmath>

namespace corvella {

namespace import_shrink {

std::chrono::seconds timeout(double durationSeconds)
{
    // A NaN or infinite duration counts as 0 and so gets the 90 s minimum; 600 s gives 300 s, and
    // 7200 s is held at 1800 s.
    const double half = std::isfinite(durationSeconds) ? 0.5 * durationSeconds : 0;
    return std::chrono::seconds(std::llround(std::clamp(half, 90.0, 1800.0)));
}

QString durationText(std::chrono::seconds duration)
{
    // 3725 s gives "1:02:05.000000"; the hours are not padded and can pass 24.
    const qint64 total = duration.count();
    return QStringLiteral("%1:%2:%3.000000")
        .arg(total / 3600)
        .arg((total / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(total % 60, 2, 10, QLatin1Char('0'));
}

bool worthKeeping(qint64 shrunkBytes, qint64 originalBytes)
{
    return shrunkBytes > 0 && double(shrunkBytes) <= 0.8 * double(originalBytes);
}

bool willShrink(qint64 bytes, const AppConfig &config, double durationSeconds)
{
    if (!config.importShrinkEnabled)
        return false;
    // The negated comparison also turns away a NaN, and a zero duration never reaches the division
    // below.
    if (!(durationSeconds > 0) || durationSeconds < config.importShrinkMinSeconds || bytes <= 0)
        return false;
    // 9,600,000 bytes over 600 s are 128 kbit/s.
    const double kbps = double(bytes) * 8 / durationSeconds / 1000;
    return kbps > config.importShrinkMinKbps && kbps > config.importShrinkKbps;
}

qint64 estimatedUploadBytes(qint64 bytes, const AppConfig &config, double durationSeconds)
{
    if (!willShrink(bytes, config, durationSeconds))
        return bytes;
    // Allows 5% on top of the bare bit rate: 600 s at 48 kbit/s give 3,780,000 bytes. The minimum
    // below keeps the estimate from exceeding the original when its rate is only just above the
    // target.
    const qint64 shrunk = std::llround(durationSeconds * config.importShrinkKbps * 1000 / 8 * 1.05);
    return std::min(bytes, shrunk);
}

} // namespace import_shrink

} // namespace corvella
