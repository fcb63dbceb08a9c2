/*
 * Passes the timeouts of one Qt timer on as ticks, at the interval given to start.
 */
#include "features/translate/screen/hold_ticker.h"

namespace corvella {

HoldTicker::HoldTicker(QObject *parent)
    : QObject(parent)
{
    // Qt's default coarse timer may be off by 5 percent, too much for counting time in ticks.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &HoldTicker::ticked);
}

void HoldTicker::start(std::chrono::milliseconds interval)
{
    m_timer.start(interval);
}

void HoldTicker::stop()
{
    m_timer.stop();
}

bool HoldTicker::isActive() const
{
    return m_timer.isActive();
}

} // namespace corvella
