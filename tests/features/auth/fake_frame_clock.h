#pragma once

#include "features/auth/frame_clock.h"

namespace corvella {

// A frame clock that stands still until a test moves it; each move delivers frames every 16 ms and one at
// the end, as the event loop would.
class FakeFrameClock : public FrameClock
{
public:
    qint64 nowMs() const override { return m_now; }

    void advance(qint64 ms)
    {
        const qint64 end = m_now + ms;
        while (m_now < end) {
            m_now = std::min(end, m_now + 16);
            if (active())
                emit frame();
        }
    }
    // One jump straight to the given time with a single frame.
    void jump(qint64 ms)
    {
        m_now += ms;
        if (active())
            emit frame();
    }

protected:
    void activeChanged(bool) override {}

private:
    qint64 m_now = 1000;
};

} // namespace corvella
