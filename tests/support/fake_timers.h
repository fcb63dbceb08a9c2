/*
 * Lets a test drive timers by hand: a Timer's start() files a shot with the shared clock, and
 * advance() moves the time on and runs the shots that come due. Timers and the function from
 * factory() refer to the clock, so it must outlive them.
 */
#pragma once

#include "core/network/triage_timer.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>

namespace corvella {

// A fake clock whose one-shot timers fire, in time order, only when the test advances it.
class FakeTimers
{
public:
    class Timer : public TriageTimer
    {
    public:
        explicit Timer(FakeTimers &clock) : m_clock(clock) {}
        ~Timer() override { cancel(); }
        void start(std::chrono::milliseconds delay, std::function<void()> fire) override
        {
            cancel();
            m_id = m_clock.schedule(m_clock.m_now + delay, std::move(fire));
        }
        void cancel() override
        {
            // The id stays set after a shot has fired; ids are not reused, so erasing it then
            // finds nothing.
            if (m_id) {
                m_clock.m_pending.erase(m_id);
                m_id = 0;
            }
        }

    private:
        friend class FakeTimers;
        FakeTimers &m_clock;
        quint64 m_id = 0;
    };

    std::function<std::unique_ptr<TriageTimer>()> factory()
    {
        return [this] { return std::make_unique<Timer>(*this); };
    }

    void advance(std::chrono::milliseconds by)
    {
        const auto until = m_now + by;
        // Searches afresh after each shot, because a callback may start or cancel timers.
        // Advancing by 10 from 0, a shot at 4 that starts another with delay 5 sees that one fire
        // at 9 in the same call. Shots due at the same time fire in the order they were started.
        for (;;) {
            auto next = m_pending.end();
            for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
                if (it->second.at <= until && (next == m_pending.end() || it->second.at < next->second.at))
                    next = it;
            }
            if (next == m_pending.end())
                break;
            m_now = next->second.at;
            // Taken out of the map before it runs, so the callback can restart its own timer.
            auto fire = std::move(next->second.fire);
            m_pending.erase(next);
            fire();
        }
        m_now = until;
    }

    size_t pending() const { return m_pending.size(); }
    // The fake time reached so far.
    std::chrono::milliseconds now() const { return m_now; }

private:
    struct Shot
    {
        std::chrono::milliseconds at;
        std::function<void()> fire;
    };
    quint64 schedule(std::chrono::milliseconds at, std::function<void()> fire)
    {
        m_pending[++m_lastId] = Shot{at, std::move(fire)};
        return m_lastId;
    }

    std::chrono::milliseconds m_now{0};
    quint64 m_lastId = 0;
    std::map<quint64, Shot> m_pending;
};

} // namespace corvella
