#include "features/auth/frame_clock.h"

namespace corvella {

const Provider<FrameClock> frameClockProvider{"frameClockProvider", [](ProviderScope &) -> std::unique_ptr<FrameClock> {
    return std::make_unique<TimerFrameClock>();
}};

void FrameClock::subscribe(const void *who)
{
    const bool wasActive = active();
    m_subscribers.insert(who);
    if (!wasActive)
        activeChanged(true);
}

void FrameClock::unsubscribe(const void *who)
{
    if (!m_subscribers.remove(who))
        return;
    if (!active())
        activeChanged(false);
}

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
