#pragma once

#include "features/recording/live_wave/level_bars.h"

#include <QSizeF>

#include <deque>

namespace corvella {

// The opaque colours of the paired wave.
struct RecordingWaveColors
{
    QColor older;
    QColor newer;
    QColor clip;
    QColor track;
    QColor marker;

    static RecordingWaveColors forTheme(bool dark);
    bool operator==(const RecordingWaveColors &) const = default;
};

struct RecordingWaveInput
{
    int pushCount = 0;
    // The slide of the newest sample, 0..1 (1 when it has arrived).
    qreal glide = 1;
    bool paused = false;
    qreal quietBelow = 0.125;
    qreal clipAt = 0.985;
    RecordingWaveColors colors = RecordingWaveColors::forTheme(false);
};

struct RecordingWaveLayout
{
    // Centres of the dots of the empty part, radius kDotRadius.
    QList<QPointF> dots;
    // Newest first; painted clipped to barArea.
    QList<LevelBar> bars;
    QLineF markerLine;
    QPointF markerHead;
    QColor markerColor;
    QColor trackColor;
    // The area the bars may cover (the marker's 10 pixels excluded).
    QRectF barArea;
    bool empty = true;
};

inline constexpr qreal kWaveDotRadius = 1.25;
inline constexpr qreal kWaveMarkerHeadRadius = 3.5;
inline constexpr qreal kWaveMarkerWidth = 2;

// Lays the wave out: bars of 4 pixels on a 7-pixel pitch ending 4 pixels before the marker's strip, sliding
// one pitch over two samples as the glide runs, faded towards the left edge; a dotted line where there are
// no bars yet; the marker at the right end.
RecordingWaveLayout layoutRecordingWave(const std::deque<double> &samples, const QSizeF &size,
                                        const RecordingWaveInput &input);

} // namespace corvella
