#pragma once

#include <QObject>
#include <QPointer>

namespace corvella {

class FrameClock;

// A value that runs linearly from where it starts to 1 over its duration on a frame clock, like an
// animation controller: it can be stopped where it is, resumed from there, or set without running.
class TimedAnimation : public QObject
{
    Q_OBJECT
public:
    TimedAnimation(FrameClock &clock, qint64 durationMs, QObject *parent = nullptr);
    ~TimedAnimation() override;

    double value() const { return m_value; }
    bool isRunning() const { return m_running; }
    qint64 durationMs() const { return m_durationMs; }

    // Runs from the given value (clamped to 0..1) to 1.
    void forward(double from);
    // Continues from the current value.
    void resume() { forward(m_value); }
    // Holds the current value.
    void stop();
    // Stops and shows the given value at once.
    void jumpTo(double value);

signals:
    void valueChanged();
    // The value reached 1 while running.
    void completed();

private:
    void onFrame();
    void setRunning(bool running);

    QPointer<FrameClock> m_clock;
    qint64 m_durationMs;
    double m_value = 0;
    double m_from = 0;
    qint64 m_startedAt = 0;
    bool m_running = false;
};

} // namespace corvella
