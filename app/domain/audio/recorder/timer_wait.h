#pragma once

#include "core/network/triage_timer.h"

#include <chrono>
#include <coroutine>

namespace corvella {

// co_await waitOn(timer, delay): resumes when the timer fires. The timer must outlive the wait.
struct TimerWait
{
    TriageTimer &timer;
    std::chrono::milliseconds delay;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting)
    {
        timer.start(delay, [waiting] { waiting.resume(); });
    }
    void await_resume() const noexcept {}
};

inline TimerWait waitOn(TriageTimer &timer, std::chrono::milliseconds delay)
{
    return TimerWait{timer, delay};
}

} // namespace corvella
