/*
 * Keeps the set of running animations and tells the concrete clock only when the set stops or
 * starts being empty, so subscribing twice or unsubscribing a stranger has no effect.
 */
#include "features/auth/frame_clock.h"
#include "features/auth/timer_frame_clock.h"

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

} // namespace corvella
