#include "audio/stalled_output_watch.h"

namespace corvella {

StalledOutputWatch::StalledOutputWatch(std::chrono::milliseconds window, QObject *parent)
    : QObject(parent)
    , m_window(window)
{
    // A fifth of the window: a stall is seen at most a fifth late.
    m_timer.setInterval(std::max(std::chrono::milliseconds(1), window / 5));
    connect(&m_timer, &QTimer::timeout, this, [this] { check(); });
}

void StalledOutputWatch::setPlaying(bool playing, Clock::time_point now)
{
    if (playing == m_playing)
        return;
    m_playing = playing;
    // Each press of Play is a new try, however the last ones went.
    if (playing)
        m_attempts = 0;
    restartWindow(now);
}

void StalledOutputWatch::setSourceReady(bool ready, Clock::time_point now)
{
    if (ready == m_sourceReady)
        return;
    m_sourceReady = ready;
    restartWindow(now);
}

void StalledOutputWatch::notePosition(std::chrono::milliseconds position, Clock::time_point now)
{
    if (position == m_position)
        return;
    m_position = position;
    m_attempts = 0;
    restartWindow(now);
}

void StalledOutputWatch::check(Clock::time_point now)
{
    if (!watching() || gaveUp() || now - m_since < m_window)
        return;
    ++m_attempts;
    restartWindow(now);
    emit stalled();
}

void StalledOutputWatch::restartWindow(Clock::time_point now)
{
    m_since = now;
    if (watching() && !gaveUp())
        m_timer.start();
    else
        m_timer.stop();
}

} // namespace corvella
