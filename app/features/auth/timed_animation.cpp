/*
 * Moves a value to 1 by measuring elapsed clock time on each frame, so late or skipped frames do
 * not slow it. forward() records the start, onFrame() advances, and setRunning() keeps the clock
 * subscription in step with m_running.
 */
#include "features/auth/timed_animation.h"

#include "features/auth/frame_clock.h"

#include <algorithm>

namespace corvella {

TimedAnimation::TimedAnimation(FrameClock &clock, qint64 durationMs, QObject *parent)
    : QObject(parent)
    , m_clock(&clock)
    , m_durationMs(std::max<qint64>(1, durationMs))
{
    // Connected for life; onFrame() ignores frames while stopped.
    connect(&clock, &FrameClock::frame, this, &TimedAnimation::onFrame);
}

TimedAnimation::~TimedAnimation()
{
    setRunning(false);
}

void TimedAnimation::forward(double from)
{
    if (!m_clock)
        return;
    // The start value shortens the run instead of slowing it: from 0.4 over 1000 ms, the value is
    // 0.7 after 300 ms and 1 after 600.
    m_from = std::clamp(from, 0.0, 1.0);
    m_startedAt = m_clock->nowMs();
    const bool changed = m_value != m_from;
    m_value = m_from;
    setRunning(true);
    if (changed)
        emit valueChanged();
}

void TimedAnimation::stop()
{
    setRunning(false);
}

void TimedAnimation::jumpTo(double value)
{
    setRunning(false);
    value = std::clamp(value, 0.0, 1.0);
    if (value == m_value)
        return;
    m_value = value;
    emit valueChanged();
}

void TimedAnimation::onFrame()
{
    if (!m_running || !m_clock)
        return;
    const double elapsed = double(m_clock->nowMs() - m_startedAt) / double(m_durationMs);
    const double value = std::min(1.0, m_from + std::max(0.0, elapsed));
    const bool done = value >= 1.0;
    // Stopped before any signal, so a listener that calls forward() is not stopped again
    // afterwards.
    if (done)
        setRunning(false);
    if (value != m_value) {
        m_value = value;
        emit valueChanged();
    }
    // The value may be restarted by a listener of completed.
    if (done)
        emit completed();
}

void TimedAnimation::setRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    if (!m_clock)
        return;
    if (running)
        m_clock->subscribe(this);
    else
        m_clock->unsubscribe(this);
}

} // namespace corvella
