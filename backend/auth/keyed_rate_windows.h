#pragma once

#include "auth/rate_window.h"

#include <QHash>
#include <QString>

namespace corvella::backend {

// A RateWindow of its own for each key (a client address, an account), so that one key using up its
// allowance leaves every other key's untouched.
class KeyedRateWindows
{
public:
    KeyedRateWindows(int limit, qint64 seconds) : m_limit(limit), m_seconds(seconds) {}

    // Seconds until the key may have another event, 0 when it may have one now.
    qint64 wait(const QString &key, qint64 now) const
    {
        const auto it = m_windows.constFind(key);
        return it == m_windows.constEnd() ? 0 : it->wait(now);
    }
    void count(const QString &key, qint64 now)
    {
        // Keys whose window is over hold nothing worth keeping: dropped once there are many (at most once a
        // window), so that ever new keys cannot grow the table without bound.
        if (m_windows.size() >= kPruneAbove && now >= m_prunedAt + m_seconds) {
            m_prunedAt = now;
            m_windows.removeIf([now](const auto &entry) { return entry.value().isOver(now); });
        }
        auto it = m_windows.find(key);
        if (it == m_windows.end())
            it = m_windows.insert(key, RateWindow(m_limit, m_seconds));
        it->count(now);
    }

private:
    static constexpr qsizetype kPruneAbove = 4096;

    int m_limit;
    qint64 m_seconds;
    qint64 m_prunedAt = 0;
    QHash<QString, RateWindow> m_windows;
};

} // namespace corvella::backend
