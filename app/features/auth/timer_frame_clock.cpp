/*
 * Emits frames from a 16 ms repeating timer that runs only while the clock is active, and tells
 * time from a separate elapsed timer.
 */
#include "features/auth/timer_frame_clock.h"



namespace corvella {

TimerFrameClock::TimerFrameClock(QObject *parent)
    : FrameClock(parent)
{
    m_elapsed.start();
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(16);
    connect(&m_timer, &QTimer::timeout, this, &FrameClock::frame);
}

void TimerFrameClock::activeChanged(bool active)
{
    if (active)
        m_timer.start();
    else
        m_timer.stop();
}

} // namespace corvella
