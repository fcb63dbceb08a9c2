#pragma once

#include "features/recording/live_wave/level_bars.h"

#include <QSizeF>

#include <deque>
#include <optional>

namespace corvella {

// The colours of the live strip.
struct LiveWaveformColors
{
    QColor bar;
    QColor warning;
    QColor track;

    // Teal bars, amber warning; the track is white at 8 % on dark, #E3EAF0 on light.
    static LiveWaveformColors forTheme(bool dark);
};

// What the live strip shows at one moment.
struct LiveWaveformInput
{
    bool active = false;
    bool dimmed = false;
    bool quiet = false;
    // The newest bar's fade-in, 0..1 (1 when it has settled).
    qreal fade = 1;
    LiveWaveformColors colors = LiveWaveformColors::forTheme(false);
};

// The strip laid out: the flat resting line when idle and empty, otherwise the bars of the samples.
struct LiveWaveformLayout
{
    std::optional<QLineF> restingLine;
    QList<LevelBar> bars;
};

// Bars on a 5-pixel pitch (3 wide, 2 apart), the newest ending 2 pixels before the right edge and older ones
// running off the left; each as high as its level allows, between 2 and half the height minus 2 from the
// middle. The quiet warning colours the newest ten; a dimmed strip blends each bar at 45 % over the track.
LiveWaveformLayout layoutLiveWaveform(const std::deque<double> &samples, const QSizeF &size,
                                      const LiveWaveformInput &input);

} // namespace corvella
