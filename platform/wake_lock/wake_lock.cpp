/*
 * Turns the inhibitor on when the first token is added and off when the last one goes. WakeLock
 * owns the shared Holders, while a hold keeps its token and a weak pointer; token 0 means it
 * claims nothing.
 */
#include "wake_lock/wake_lock.h"

#include <utility>

namespace corvella {

struct WakeLockHold::Holders
{
    std::unique_ptr<ScreenSaverInhibitor> inhibitor;
    std::set<quint64> tokens;
    quint64 nextToken = 1;

    void release(quint64 token)
    {
        // Erasing an unknown token never uninhibits. With tokens {1, 2}, releasing 1 leaves the
        // inhibitor on and releasing 2 turns it off.
        if (tokens.erase(token) > 0 && tokens.empty()) {
            inhibitor->uninhibit();
        }
    }
};

WakeLockHold::WakeLockHold(std::weak_ptr<Holders> holders, quint64 token)
    : m_holders(std::move(holders))
    , m_token(token)
{
}

WakeLockHold::WakeLockHold(WakeLockHold &&other) noexcept
    : m_holders(std::move(other.m_holders))
    , m_token(std::exchange(other.m_token, 0))
{
}

WakeLockHold &WakeLockHold::operator=(WakeLockHold &&other) noexcept
{
    if (this != &other) {
        // Give up the old claim first, or its token would stay in the set with no hold to erase
        // it.
        release();
        m_holders = std::move(other.m_holders);
        m_token = std::exchange(other.m_token, 0);
    }
    return *this;
}

WakeLockHold::~WakeLockHold()
{
    release();
}

void WakeLockHold::release()
{
    const quint64 token = std::exchange(m_token, 0);
    if (token == 0) {
        return;
    }
    if (const auto holders = m_holders.lock()) {
        holders->release(token);
    }
    m_holders.reset();
}

WakeLock::WakeLock(std::unique_ptr<ScreenSaverInhibitor> inhibitor)
    : m_holders(std::make_shared<WakeLockHold::Holders>())
{
    m_holders->inhibitor = std::move(inhibitor);
}

WakeLock::~WakeLock()
{
    // Holds still out can no longer reach the inhibitor once the lock is gone.
    if (!m_holders->tokens.empty()) {
        m_holders->inhibitor->uninhibit();
    }
}

WakeLockHold WakeLock::acquire(const QString &reason)
{
    const quint64 token = m_holders->nextToken++;
    const bool first = m_holders->tokens.empty();
    m_holders->tokens.insert(token);
    if (first) {
        m_holders->inhibitor->inhibit(reason);
    }
    return WakeLockHold(m_holders, token);
}

bool WakeLock::isHeld() const
{
    return !m_holders->tokens.empty();
}

} // namespace corvella
