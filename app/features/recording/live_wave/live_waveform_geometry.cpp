/*
 * Computes the live strip's picture as plain data from samples, size and state, without painting.
 * An empty history gives a resting line or nothing; otherwise bars are placed from the right edge
 * and coloured by quiet, dimmed and fade.
 */
#include "live_waveform_geometry.h"

#include <algorithm>

namespace corvella {

namespace {

constexpr qreal kPitch = 5;
constexpr qreal kBarWidth = 3;
constexpr qreal kRadius = 1.5;
constexpr qreal kMinHalf = 2;
constexpr qreal kMargin = 2;
constexpr qreal kLineInset = 8;
constexpr int kQuietBars = 10;

} // namespace

LiveWaveformColors LiveWaveformColors::forTheme(bool dark)
{
    return {QColor::fromRgba(0xFF36B7B9), QColor::fromRgba(0xFFF59E0B),
            dark ? QColor::fromRgbF(1, 1, 1, 0.08f) : QColor::fromRgba(0xFFE3EAF0)};
}

LiveWaveformLayout layoutLiveWaveform(const std::deque<double> &samples, const QSizeF &size,
                                      const LiveWaveformInput &input)
{
    LiveWaveformLayout layout;
    const qreal w = size.width();
    const qreal h = size.height();
    // Written as negations so that NaN sizes are turned away too.
    if (!(w > 0) || !(h > 0))
        return layout;
    const qreal mid = h / 2;
    const qsizetype n = qsizetype(samples.size());
    if (n == 0) {
        if (!input.active)
            layout.restingLine = QLineF(kLineInset, mid, w - kLineInset, mid);
        return layout;
    }
    // On strips lower than 8 pixels mid - kMargin drops below kMinHalf; the max keeps the clamp's
    // bounds in order.
    const qreal maxHalf = std::max(kMinHalf, mid - kMargin);
    layout.bars.reserve(std::min<qsizetype>(n, qsizetype(w / kPitch) + 1));
    for (qsizetype i = 0; i < n; ++i) {
        // With w = 100 and three samples the bars start at 85, 90 and 95, the last ending at 98.
        const qreal left = w - kPitch * n + kPitch * i;
        // Drops only bars wholly past the left edge.
        if (left + kBarWidth < 0)
            continue;
        const qreal level = std::clamp(samples[size_t(i)], 0.0, 1.0);
        // At height 48, level 0.5 gives a half of 11, so the bar runs from 13 to 35.
        const qreal half = std::clamp(level * (mid - kMargin), kMinHalf, maxHalf);
        // With fewer than ten samples the threshold is negative or zero and every bar gets the
        // warning colour.
        QColor color = input.quiet && i >= n - kQuietBars ? input.colors.warning : input.colors.bar;
        // Dimming wins over the fade, which otherwise takes the newest bar from 0.4 opacity to
        // full.
        if (input.dimmed)
            color = alphaBlend(scaledOpacity(color, 0.45), input.colors.track);
        else if (i == n - 1 && input.fade < 1)
            color = scaledOpacity(color, 0.4 + 0.6 * std::clamp(input.fade, 0.0, 1.0));
        layout.bars.append({QRectF(left, mid - half, kBarWidth, 2 * half), kRadius, color});
    }
    return layout;
}

} // namespace corvella
