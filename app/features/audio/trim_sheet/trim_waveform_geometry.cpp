/*
 * Turns the waveform's inputs and an area into positions and coloured bars. Times are first mapped
 * to x, then the peaks, or the placeholder's values when there are none, are grouped into bars
 * across the full width. The handle positions found in the first step decide the bar colours in
 * the last, unless the placeholder is shimmering. It keeps no state, so equal inputs give equal
 * layouts.
 */
#include "features/audio/trim_sheet/trim_waveform_geometry.h"

#include "core/widgets/waveform_painter.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace corvella {

namespace {

// Room above and below the bars for the frame, the grips and the playhead's knob.
constexpr double kVerticalRoom = 36;
constexpr double kMinimumBarFraction = 0.06;
constexpr double kPlaceholderOpacity = 0.45;
// The shimmer band: its half width as a fraction of the area, and how far past the edges it travels.
constexpr double kShimmerHalfWidth = 0.22;

// The band's centre runs from −0.3 at phase 0 to 1.3 at phase 1. Both lie further outside than the
// half width, so no bar is lit at either end of the cycle. The fall is squared: at half the band's
// reach the weight is 0.5² = 0.25.
double shimmerWeight(double barCentreFraction, double phase)
{
    const double distance = std::abs(barCentreFraction - (1.6 * phase - 0.3));
    const double fall = 1.0 - std::clamp(distance / kShimmerHalfWidth, 0.0, 1.0);
    return fall * fall;
}

} // namespace

TrimWaveformLayout layoutTrimWaveform(const TrimWaveformInput &input, const QSizeF &size)
{
    TrimWaveformLayout layout;
    const double w = size.width();
    const double h = size.height();
    if (w <= 0 || h <= 0)
        return layout;

    // Without a duration there is nothing to divide by, so the handles go to the edges and the
    // whole width counts as kept.
    if (input.totalMs < 1) {
        layout.startX = 0;
        layout.endX = w;
        layout.playheadX = 0;
    } else {
        const double total = double(input.totalMs);
        layout.startX = double(input.startMs) / total * w;
        layout.endX = double(input.endMs) / total * w;
        layout.playheadX = std::clamp(double(input.playheadMs) / total * w, 0.0, w);
    }
    // 7 is the knob's radius. Below 14 px the clamp's bounds would cross, so the knob is centred
    // instead.
    layout.knobX = w >= 14 ? std::clamp(layout.playheadX, 7.0, w - 7.0) : w / 2;

    const bool placeholder = input.peaks.isEmpty();
    QList<double> placeholderValues;
    if (placeholder) {
        for (const qreal value : placeholderPeaks())
            placeholderValues << double(value);
    }
    const QList<double> &peaks = placeholder ? placeholderValues : input.peaks;
    const qsizetype count = peaks.size();
    if (count == 0)
        return layout;

    // A width of 90 gives 30 bars if there are that many peaks; with 20 peaks it gives 20 wider
    // ones.
    const int bars = int(std::clamp<qint64>(qRound64(w / 3.0), 1, count));
    const double slot = w / bars;
    const double barWidth = std::clamp(0.6 * slot, 1.0, slot);
    const double unit = std::max((h - kVerticalRoom) / 2.0, 0.0);
    const bool shimmering = placeholder && input.loading;
    layout.bars.reserve(bars);
    for (int i = 0; i < bars; ++i) {
        // Consecutive stretches share their boundary, so no peak is skipped or used twice: 10
        // peaks over 4 bars split as 0–1, 2–4, 5–6 and 7–9.
        const qsizetype from = qsizetype(std::floor(double(count) * i / bars));
        const qsizetype to = std::max(qsizetype(std::floor(double(count) * (i + 1) / bars)), from + 1);
        double peak = 0;
        for (qsizetype p = from; p < std::min(to, count); ++p)
            peak = std::max(peak, peaks.at(p));
        // Silence still shows a sliver. At height 100 the unit is 32, so the smallest half height
        // is 1.92.
        const double half = std::clamp(peak * unit, kMinimumBarFraction * unit, unit);
        const double centre = slot * i + slot / 2.0;
        TrimWaveformBar bar;
        bar.rect = QRectF(centre - barWidth / 2.0, h / 2.0 - half, barWidth, half * 2.0);
        if (shimmering) {
            QColor colour = input.barColor;
            const double weight = input.shimmerPhase ? shimmerWeight(centre / w, *input.shimmerPhase) : 0.0;
            const double opacity = kPlaceholderOpacity + (1.0 - kPlaceholderOpacity) * weight;
            colour.setAlphaF(float(input.barColor.alphaF() * opacity));
            bar.color = colour;
        } else {
            // The centre decides for the whole bar, so a bar is never split in two colours at a
            // handle.
            const bool kept = centre >= layout.startX && centre <= layout.endX;
            bar.color = kept ? kTrimKeptColor : input.cutColor;
        }
        layout.bars << bar;
    }
    return layout;
}

} // namespace corvella
