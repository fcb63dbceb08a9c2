#pragma once

#include "features/auth/frame_clock.h"
#include "providers/provider_scope.h"

#include <QElapsedTimer>
#include <QObject>
#include <QSet>
#include <QTimer>

namespace corvella {

// The event loop's clock: about 60 frames a second while anything runs, nothing otherwise.
class TimerFrameClock : public FrameClock
{
    Q_OBJECT
public:
    explicit TimerFrameClock(QObject *parent = nullptr);
    qint64 nowMs() const override { return m_elapsed.elapsed(); }

protected:
    void activeChanged(bool active) override;

private:
    QElapsedTimer m_elapsed;
    QTimer m_timer;
};

} // namespace corvella
