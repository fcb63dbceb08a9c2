/*
 * Works out where each indicator stands from two inputs, the time in seconds and the
 * reduced-motion flag. Nothing accumulates between calls, so a late or skipped frame leaves no
 * drift. Both setters emit moved() only on a change, and all the properties notify through it.
 */
#include "host/views/indicator_motion.h"

#include <QEasingCurve>
#include <QPointF>

#include <algorithm>
#include <cmath>

namespace corvella {

namespace {

// The standard ease-out: quick at first, settling at the end.
const QEasingCurve &indicatorEaseOut()
{
    static const QEasingCurve curve = [] {
        QEasingCurve easeOut(QEasingCurve::BezierSpline);
        easeOut.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
        return easeOut;
    }();
    return curve;
}

} // namespace

IndicatorMotion::IndicatorMotion(QObject *parent)
    : QObject(parent)
{
}

void IndicatorMotion::setSeconds(double seconds)
{
    if (seconds == m_seconds)
        return;
    m_seconds = seconds;
    emit moved();
}

void IndicatorMotion::setReduced(bool reduced)
{
    if (reduced == m_reduced)
        return;
    m_reduced = reduced;
    emit moved();
}

double IndicatorMotion::pulseProgress() const
{
    return indicatorEaseOut().valueForProgress(std::fmod(m_seconds, kPulseSeconds) / kPulseSeconds);
}

double IndicatorMotion::haloScale() const
{
    return m_reduced ? 1.0 : 1.0 + 1.2 * pulseProgress();
}

double IndicatorMotion::haloOpacity() const
{
    return m_reduced ? 1.0 : 1.0 - pulseProgress();
}

double IndicatorMotion::pencilAngle() const
{
    // Radians inside, degrees outside: a swing of 9 degrees either way, about every 0.7 s.
    return m_reduced ? 0.0 : 9 * std::sin(9 * m_seconds);
}

double IndicatorMotion::pencilX() const
{
    return m_reduced ? 0.0 : 2.5 * std::sin(2.5 * m_seconds);
}

double IndicatorMotion::pencilY() const
{
    return m_reduced ? 0.0 : -std::abs(std::sin(9 * m_seconds));
}

double IndicatorMotion::shimmerCentre() const
{
    // At 0.8 s progress is 0.5 and the centre 1.6 * 0.5 - 0.3 = 0.5, mid-label. At progress 0 the
    // band spans -0.6 to 0, just off the label, so the jump back is not seen.
    const double progress = std::fmod(m_seconds, kShimmerSeconds) / kShimmerSeconds;
    return (1 + 2 * kShimmerHalfBand) * progress - kShimmerHalfBand;
}

double IndicatorMotion::dotWave(int dot) const
{
    // Each dot trails the one before by 0.9 radians, or 0.18 s; the clamp rests it for half of
    // each cycle.
    return std::max(0.0, std::sin(5 * m_seconds - 0.9 * dot));
}

QList<qreal> IndicatorMotion::dotOpacities() const
{
    QList<qreal> opacities;
    for (int dot = 0; dot < kDots; ++dot)
        opacities.append(0.3 + 0.7 * dotWave(dot));
    return opacities;
}

QList<qreal> IndicatorMotion::dotLifts() const
{
    QList<qreal> lifts;
    for (int dot = 0; dot < kDots; ++dot)
        lifts.append(m_reduced ? 0.0 : 2.5 * dotWave(dot));
    return lifts;
}

} // namespace corvella
