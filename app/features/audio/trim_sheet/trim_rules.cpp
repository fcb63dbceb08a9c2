/*
 * Computes trim ranges, preview starts and pixel positions with plain arithmetic and no state. A
 * pointer's x becomes a time, and that time is then held to the limits its handle may reach. The
 * range functions first test whether the recording can be trimmed at all, which also keeps the
 * bounds of the later clamps in order.
 */
#include "features/audio/trim_sheet/trim_rules.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace corvella::trim_rules {

TrimRange trimDrag(qint64 startMs, qint64 endMs, qint64 totalMs, bool isStartHandle, qint64 valueMs)
{
    if (!canTrim(totalMs))
        return {0, std::max<qint64>(totalMs, 0)};
    if (isStartHandle) {
        // Held at 0 because std::clamp is undefined when its bounds cross. With the end at 4000
        // the start reaches at most 3500.
        const qint64 highest = std::max<qint64>(endMs - kMinimumKeptMs, 0);
        return {std::clamp<qint64>(valueMs, 0, highest), endMs};
    }
    const qint64 lowest = std::min<qint64>(startMs + kMinimumKeptMs, totalMs);
    return {startMs, std::clamp<qint64>(valueMs, lowest, totalMs)};
}

bool canTrim(qint64 totalMs)
{
    return totalMs >= kMinimumKeptMs;
}

TrimRange openingRange(qint64 totalMs, std::optional<qint64> savedStartMs, std::optional<qint64> savedEndMs)
{
    const qint64 total = std::max<qint64>(totalMs, 0);
    if (!canTrim(total))
        return {0, total};
    // The end is settled first because the start's limit depends on it. A stored 2000–9000 on a
    // 6000 ms recording opens as 2000–6000; a stored end of 200 becomes 500 and forces the start
    // to 0.
    const qint64 end = std::clamp<qint64>(savedEndMs.value_or(total), kMinimumKeptMs, total);
    const qint64 start = std::clamp<qint64>(savedStartMs.value_or(0), 0, end - kMinimumKeptMs);
    return {start, end};
}

bool trimDirty(const TrimRange &current, qint64 totalMs, std::optional<qint64> savedStartMs,
               std::optional<qint64> savedEndMs)
{
    // Compares with the raw stored values, so a stored end of 9000 that was held to 6000 counts as
    // a change.
    return current.startMs != savedStartMs.value_or(0) || current.endMs != savedEndMs.value_or(totalMs);
}

qint64 previewStartMs(qint64 playheadMs, const TrimRange &range)
{
    const bool insideWithRoom = playheadMs > range.startMs && playheadMs < range.endMs - kPreviewTailMs;
    return insideWithRoom ? playheadMs : range.startMs;
}

QString formatTrimTime(qint64 milliseconds)
{
    // Rounding comes before the split into minutes, so 59500 ms reads 1:00 and not 0:60. Negative
    // times read 0:00.
    const qint64 seconds = std::max<qint64>(qRound64(double(milliseconds) / 1000.0), 0);
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

qint64 msAtX(double x, double width, qint64 totalMs)
{
    if (width <= 0)
        return 0;
    return qRound64(std::clamp(x / width, 0.0, 1.0) * double(totalMs));
}

double xOfMs(qint64 milliseconds, qint64 totalMs, double width)
{
    if (totalMs <= 0)
        return 0;
    return double(milliseconds) / double(totalMs) * width;
}

bool pressIsOnHandle(double x, double startX, double endX)
{
    return std::abs(x - startX) <= kHandleReachPx || std::abs(x - endX) <= kHandleReachPx;
}

std::optional<HandleSide> handleToGrab(double x, double y, double startX, double endX)
{
    if (y <= kHandleGrabTopPx || !pressIsOnHandle(x, startX, endX))
        return std::nullopt;
    return std::abs(x - endX) <= std::abs(x - startX) ? HandleSide::end : HandleSide::start;
}

} // namespace corvella::trim_rules
