#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace corvella {

// The pure rules of the trim sheet: how the handles move, when the range differs from the stored one, where
// the preview starts, how times read, and how the waveform's pixels map to milliseconds and to the handles.
namespace trim_rules {

// The kept range is never shorter than this.
inline constexpr qint64 kMinimumKeptMs = 500;
// A press this close (horizontally) to a handle belongs to the handle, not to the playhead.
inline constexpr double kHandleReachPx = 28;
// A drag must start this far below the waveform's top to grab a handle; above it, the drag scrubs.
inline constexpr double kHandleGrabTopPx = 30;
// Pressing play this close to the end starts again from the start handle.
inline constexpr qint64 kPreviewTailMs = 300;

enum class HandleSide { start, end };

struct TrimRange
{
    qint64 startMs = 0;
    qint64 endMs = 0;
    bool operator==(const TrimRange &) const = default;
};

// Moves one handle to `value`: the start within 0 … end − 500, the end within start + 500 … total; the other
// handle stays. A recording shorter than the minimum cannot be trimmed: the range stays 0 … total.
TrimRange trimDrag(qint64 startMs, qint64 endMs, qint64 totalMs, bool isStartHandle, qint64 valueMs);

// Whether the recording is long enough to keep a shorter stretch of it.
bool canTrim(qint64 totalMs);

// The range the sheet opens with: the stored one, else the whole recording; a stored range that no longer
// fits the recording is held to it.
TrimRange openingRange(qint64 totalMs, std::optional<qint64> savedStartMs, std::optional<qint64> savedEndMs);

// Whether the handles moved from the stored range (the whole recording when none is stored).
bool trimDirty(const TrimRange &current, qint64 totalMs, std::optional<qint64> savedStartMs,
               std::optional<qint64> savedEndMs);

// Where play starts: the playhead when it lies after the start and more than 300 ms before the end, else
// the start.
qint64 previewStartMs(qint64 playheadMs, const TrimRange &range);

// Minutes and seconds of the rounded whole seconds, minutes unpadded and without hours: 0:05, 12:34, 75:00.
QString formatTrimTime(qint64 milliseconds);

// Milliseconds at x on a waveform `width` wide over `totalMs`: the fraction of the width, held to 0 … 1;
// 0 while the width is 0.
qint64 msAtX(double x, double width, qint64 totalMs);
// The x of a time; 0 while the total is 0.
double xOfMs(qint64 milliseconds, qint64 totalMs, double width);

// A press at x within reach of either handle leaves the playhead alone.
bool pressIsOnHandle(double x, double startX, double endX);

// The handle a drag starting at (x, y) grabs: only below the top band and within reach of a handle; the end
// handle when the pointer is at least as close to it as to the start. None: the drag scrubs.
std::optional<HandleSide> handleToGrab(double x, double y, double startX, double endX);

} // namespace trim_rules

} // namespace corvella
