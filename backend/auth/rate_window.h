#pragma once

#include <QtGlobal>

#include <algorithm>

namespace corvella::backend {

// At most `limit` events in each fixed window of `seconds`.
class RateWindow
{
public:
    RateWindow(int limit, qint64 seconds) : m_limit(limit), m_seconds(seconds) {}

    // Seconds until another event is let through, 0 when one may happen now.
    qint64 wait(qint64 now) const
    {
        if (now >= m_start + m_seconds || m_count < m_limit)
            return 0;
        return std::max<qint64>(1, m_start + m_seconds - now);
    }
    // Whether the window of the last event has ended, so that nothing of it is left to remember.
    bool isOver(qint64 now) const { return now >= m_start + m_seconds; }
    void count(qint64 now)
    {
        if (now >= m_start + m_seconds) {
            m_start = now;
            m_count = 0;
        }
        ++m_count;
    }

private:
    int m_limit;
    qint64 m_seconds;
    qint64 m_start = 0;
    int m_count = 0;
};

} // namespace corvella::backend
