#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

namespace corvella {

// Tells when a player that says it plays has stopped moving. On a loaded machine the sound server can let a
// stream run dry just after it starts again, and the output then waits for samples that never come: the
// player reports that it plays while its position stands still, for good. The player listens for stalled()
// and gives itself a new output.
//
// The watch runs only while the player plays a source that is ready (not loading or buffering). It reports
// once for each window in which the position did not move, and gives up after a few reports in a row, so that
// an output that is gone for good is not started over without end.
class StalledOutputWatch : public QObject
{
    Q_OBJECT

public:
    using Clock = std::chrono::steady_clock;

    static constexpr std::chrono::milliseconds defaultWindow{3000};
    static constexpr int attemptsInARow = 3;

    explicit StalledOutputWatch(std::chrono::milliseconds window = defaultWindow, QObject *parent = nullptr);

    void setPlaying(bool playing, Clock::time_point now = Clock::now());
    // Whether the source is loaded and buffered, so that a position standing still means a stuck output.
    void setSourceReady(bool ready, Clock::time_point now = Clock::now());
    void notePosition(std::chrono::milliseconds position, Clock::time_point now = Clock::now());
    // Looks at the time; the watch's own timer calls it while it watches.
    void check(Clock::time_point now = Clock::now());

    // True once the watch has reported attemptsInARow times without the position moving in between.
    bool gaveUp() const { return m_attempts >= attemptsInARow; }

Q_SIGNALS:
    void stalled();

private:
    bool watching() const { return m_playing && m_sourceReady; }
    void restartWindow(Clock::time_point now);

    std::chrono::milliseconds m_window;
    QTimer m_timer;
    Clock::time_point m_since;
    std::chrono::milliseconds m_position{-1};
    int m_attempts = 0;
    bool m_playing = false;
    bool m_sourceReady = false;
};

} // namespace corvella
