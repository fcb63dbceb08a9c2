/*
 * Colour arithmetic, easing curves and bar painting shared by level strips. The functions keep no
 * state; colours go in and come out as new values, and only the painter is changed.
 */
#include "level_bars.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace corvella {

namespace {

// The value of a cubic Bézier curve from (0, 0) to (1, 1) with control points (x1, y1) and (x2, y2) at the
// given x, found by bisection on x (the curves used here are monotonic).
qreal cubicAt(qreal x1, qreal y1, qreal x2, qreal y2, qreal x)
{
    // One coordinate of the curve at parameter s; the end points 0 and 1 are built into the
    // formula.
    const auto coordinate = [](qreal a, qreal b, qreal s) {
        return 3 * a * (1 - s) * (1 - s) * s + 3 * b * (1 - s) * s * s + s * s * s;
    };
    // Each pass halves the interval, so 40 passes pin s down to about 1e-12. For ease-in at x =
    // 0.5, s comes to about 0.374 and the returned y to about 0.315.
    qreal low = 0;
    qreal high = 1;
    for (int step = 0; step < 40; ++step) {
        const qreal mid = (low + high) / 2;
        if (coordinate(x1, x2, mid) < x)
            low = mid;
        else
            high = mid;
    }
    return coordinate(y1, y2, (low + high) / 2);
}

} // namespace

QColor scaledOpacity(const QColor &color, qreal factor)
{
    QColor scaled = color;
    // The clamp keeps a factor above 1 from passing full opacity: alpha 0.8 times 2 gives 1, not
    // 1.6.
    scaled.setAlphaF(float(std::clamp(color.alphaF() * factor, 0.0, 1.0)));
    return scaled;
}

QColor alphaBlend(const QColor &foreground, const QColor &background)
{
    const qreal fa = foreground.alphaF();
    const qreal ba = background.alphaF();
    const qreal alpha = fa + ba * (1 - fa);
    // Two fully transparent colours would otherwise divide by zero in the channel formula.
    if (alpha <= 0)
        return QColor::fromRgbF(0, 0, 0, 0);
    const auto channel = [&](qreal f, qreal b) { return (f * fa + b * ba * (1 - fa)) / alpha; };
    return QColor::fromRgbF(float(channel(foreground.redF(), background.redF())),
                            float(channel(foreground.greenF(), background.greenF())),
                            float(channel(foreground.blueF(), background.blueF())), float(alpha));
}

QColor mixColors(const QColor &a, const QColor &b, qreal t)
{
    // t isn't clamped here, so callers keep it within 0..1.
    const auto mix = [t](qreal x, qreal y) { return x + (y - x) * t; };
    return QColor::fromRgbF(float(mix(a.redF(), b.redF())), float(mix(a.greenF(), b.greenF())),
                            float(mix(a.blueF(), b.blueF())), float(mix(a.alphaF(), b.alphaF())));
}

qreal easeInCurve(qreal t)
{
    // The ends are returned exactly, without bisection, and input outside 0..1 is pulled to the
    // nearer end.
    if (t <= 0 || t >= 1)
        return std::clamp(t, 0.0, 1.0);
    return cubicAt(0.42, 0, 1, 1, t);
}

qreal easeOutCurve(qreal t)
{
    if (t <= 0 || t >= 1)
        return std::clamp(t, 0.0, 1.0);
    return cubicAt(0, 0, 0.58, 1, t);
}

void paintLevelBars(QPainter &painter, const QList<LevelBar> &bars)
{
    // The pen and the last brush stay set on the painter afterwards, as nothing is saved or
    // restored.
    painter.setPen(Qt::NoPen);
    for (const LevelBar &bar : bars) {
        painter.setBrush(bar.color);
        painter.drawRoundedRect(bar.rect, bar.radius, bar.radius);
    }
}

} // namespace corvella
