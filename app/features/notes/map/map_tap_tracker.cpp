/*
 * Tells a double tap from drags and single taps: moves add up the path since the press, and a
 * release completes a pair, starts one or, after a drag, changes nothing.
 */
#include "features/notes/map/map_tap_tracker.h"

#include <QLineF>

namespace corvella {

namespace {

constexpr double kTapTravel = 6;
constexpr qint64 kDoubleTapMs = 320;
constexpr double kDoubleTapDistance = 24;

} // namespace

void MapTapTracker::moved(QPointF delta)
{
    // Adds path length, not distance from the start: 4 right and 4 back make 8, which is a drag.
    m_travel += QLineF(QPointF(), delta).length();
}

bool MapTapTracker::released(QPointF point, qint64 nowMs)
{
    if (m_travel >= kTapTravel)
        return false;
    const bool second = m_lastTapMs && nowMs - *m_lastTapMs < kDoubleTapMs
        && QLineF(point, m_lastTapPoint).length() < kDoubleTapDistance;
    if (second) {
        // Without this, a third quick tap would pair with the second.
        m_lastTapMs.reset();
        return true;
    }
    m_lastTapMs = nowMs;
    m_lastTapPoint = point;
    return false;
}

} // namespace corvella
