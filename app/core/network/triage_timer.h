#pragma once

#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

namespace corvella {

// The one re-check timer of network triage, so that tests run it on a fake clock.
class TriageTimer
{
public:
    virtual ~TriageTimer() = default;
    // Replaces any pending shot.
    virtual void start(std::chrono::milliseconds delay, std::function<void()> fire) = 0;
    virtual void cancel() = 0;
};

// The event loop's timer.
class QtTriageTimer : public TriageTimer
{
public:
    QtTriageTimer()
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // The shot may start the timer again, which replaces m_fire.
            auto fire = std::move(m_fire);
            m_fire = nullptr;
            if (fire)
                fire();
        });
    }
    void start(std::chrono::milliseconds delay, std::function<void()> fire) override
    {
        m_fire = std::move(fire);
        m_timer.start(delay);
    }
    void cancel() override
    {
        m_timer.stop();
        m_fire = nullptr;
    }

private:
    QTimer m_timer;
    std::function<void()> m_fire;
};

} // namespace corvella
