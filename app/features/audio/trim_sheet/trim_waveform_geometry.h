#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace corvella {

// What the trim waveform is drawn from: the peaks (none yet: the placeholder shape), whether they are still
// loading, the shimmer phase of the placeholder, the colours and the four times in milliseconds.
struct TrimWaveformInput
{
    QList<double> peaks;
    bool loading = false;
    std::optional<double> shimmerPhase;
    QColor barColor;
    QColor cutColor;
    qint64 totalMs = 0;
    qint64 startMs = 0;
    qint64 endMs = 0;
    qint64 playheadMs = 0;
};

struct TrimWaveformBar
{
    QRectF rect;
    QColor color;
};

// Where everything of the trim waveform goes in an area of the given size.
struct TrimWaveformLayout
{
    double startX = 0;
    double endX = 0;
    // Held to the area.
    double playheadX = 0;
    // The playhead's knob, kept whole inside the area.
    double knobX = 0;
    QList<TrimWaveformBar> bars;
};

// The teal of the kept stretch, its frame and handles.
inline const QColor kTrimKeptColor{0x36, 0xB7, 0xB9};

// One bar per 3 px (never more than peaks), each the loudest peak of its stretch; the kept stretch teal and
// the rest in the cut colour, or the shimmering placeholder while the peaks load. Empty for an empty area.
TrimWaveformLayout layoutTrimWaveform(const TrimWaveformInput &input, const QSizeF &size);

} // namespace corvella
