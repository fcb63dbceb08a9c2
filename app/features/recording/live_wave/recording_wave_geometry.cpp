/*
 * Computes where the dots, bars and marker of the wave go and how they are coloured, without
 * painting or keeping state. Samples are first folded into bars, then placed from the right edge
 * leftwards; the push count's parity and the glide together set how far everything is shifted.
 */
#include "recording_wave_geometry.h"

#include "features/recording/live_wave/wave_fold.h"

#include <algorithm>
#include <cmath>

namespace corvella {

namespace {

constexpr qreal kMarkerStrip = 10;
constexpr qreal kRecordingPitch = 7;
constexpr qreal kRecordingBarWidth = 4;
constexpr qreal kBarRadius = 2;
constexpr qreal kRecordingMinHalf = 2;

} // namespace

RecordingWaveColors RecordingWaveColors::forTheme(bool dark)
{
    if (dark) {
        return {QColor::fromRgba(0xFF6FB3DA), QColor::fromRgba(0xFF5FD4DA), QColor::fromRgba(0xFFF87171),
                QColor::fromRgbF(1, 1, 1, 0.16f), QColor::fromRgba(0xFFF87171)};
    }
    return {QColor::fromRgba(0xFF3589B2), QColor::fromRgba(0xFF36B7B9), QColor::fromRgba(0xFFDC2626),
            QColor::fromRgba(0xFFCEDAE5), QColor::fromRgba(0xFFDC2626)};
}

RecordingWaveLayout layoutRecordingWave(const std::deque<double> &samples, const QSizeF &size,
                                        const RecordingWaveInput &input)
{
    RecordingWaveLayout layout;
    const qreal width = size.width();
    const qreal height = size.height();
    // Written as a negation so that a not-a-number size is rejected too; the layout then stays
    // marked empty.
    if (!(width > 0) || !(height > 0))
        return layout;
    const qreal w = width - kMarkerStrip;
    const qreal mid = height / 2;
    if (!(w > 0))
        return layout;
    layout.empty = false;
    layout.barArea = QRectF(0, 0, w, height);
    layout.trackColor = input.colors.track;

    const QList<double> bars = foldWaveSamples(samples, input.pushCount);
    const qsizetype n = bars.size();
    const qreal maxHalf = mid - 6;
    const qreal evenPush = input.pushCount % 2 == 0 ? 1 : 0;
    // An odd push starts a bar and an even one completes it, each moving half a pitch. With the
    // glide going from 0 to 1, an odd push takes phase from 0 to 0.5 (slide 7 to 3.5), an even
    // push from 0.5 to 1 (slide 3.5 to 0).
    const qreal phase = n == 0 ? 1 : std::clamp((evenPush + input.glide) / 2, 0.0, 1.0);
    const qreal slide = (1 - phase) * kRecordingPitch;

    // This is the left edge of the oldest bar, so the dots stop short of it and move along with
    // the slide.
    const qreal dotsEnd = n == 0 ? w : w - 4 - (n - 1) * kRecordingPitch + slide;
    for (qreal x = 2; x < dotsEnd - 3.5; x += kRecordingPitch)
        layout.dots.append(QPointF(x, mid));

    for (qsizetype i = 0; i < n; ++i) {
        const qreal x = (w - 4) - kRecordingPitch * i + slide;
        // Bars run leftwards, so once one is wholly outside, the older ones are too.
        if (x + kRecordingBarWidth < 0)
            break;
        const qreal v = bars.at(n - 1 - i);
        // The clamp keeps the base of pow from going negative. At height 60, maxHalf is 24; a
        // level of 0.51 gives a = 0.5 and a half height of about 10.4.
        const qreal a = std::clamp((v - 0.2) / 0.62, 0.0, 1.0);
        qreal half = std::max(std::pow(a, 1.2) * maxHalf, kRecordingMinHalf);
        // The newest bar grows with the slide, from 35% of its height at phase 0 to all of it at
        // phase 1.
        if (i == 0 && !input.paused)
            half = std::max(half * (phase * 0.65 + 0.35), kRecordingMinHalf);
        const qreal t = std::clamp(x / w, 0.0, 1.0);
        QColor color;
        // Clipping is tested first, so a clipped bar is not dimmed as quiet.
        if (v >= input.clipAt) {
            color = input.colors.clip;
        } else {
            color = mixColors(input.colors.older, input.colors.newer, easeInCurve(t));
            if (v < input.quietBelow)
                color = scaledOpacity(color, 0.42);
        }
        // Opacity rises from 18% at the left edge to full at 34% of the width.
        const qreal fade = easeOutCurve(std::clamp(t / 0.34, 0.0, 1.0));
        color = scaledOpacity(color, fade * 0.82 + 0.18);
        if (input.paused)
            color = alphaBlend(scaledOpacity(color, 0.5), input.colors.track);
        layout.bars.append({QRectF(QPointF(x, mid - half), QPointF(x + kRecordingBarWidth, mid + half)), kBarRadius, color});
    }

    const qreal markerX = w + 4;
    layout.markerLine = QLineF(markerX, 6, markerX, height - 2);
    layout.markerHead = QPointF(markerX, 5);
    layout.markerColor = input.paused ? input.colors.track : input.colors.marker;
    return layout;
}

} // namespace corvella
