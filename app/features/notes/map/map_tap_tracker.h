#pragma once

#include <QPointF>

#include <optional>

namespace corvella {

// Recognises a double tap from raw pointer events, keeping only the last tap's time and place: a release is the
// second tap when the pointer travelled under 6 since it went down, the last tap lies under 320 ms back and
// under 24 away. A release after a drag records nothing.
class MapTapTracker
{
public:
    void down() { m_travel = 0; }
    void moved(QPointF delta);
    // True for the second release of a double tap; the tap is then used up.
    bool released(QPointF point, qint64 nowMs);
    double travel() const { return m_travel; }

private:
    double m_travel = 0;
    std::optional<qint64> m_lastTapMs;
    QPointF m_lastTapPoint;
};

} // namespace corvella
