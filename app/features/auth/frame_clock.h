#pragma once

#include "providers/provider_scope.h"

#include <QElapsedTimer>
#include <QObject>
#include <QSet>
#include <QTimer>

namespace corvella {

// The time base of the welcome animations: a monotonic clock in milliseconds and a frame signal that is
// delivered while at least one animation runs. Tests use a fake that they move forward by hand.
class FrameClock : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual qint64 nowMs() const = 0;

    // An animation asks for frames while it runs and gives them up when it stops or goes away.
    void subscribe(const void *who);
    void unsubscribe(const void *who);
    bool active() const { return !m_subscribers.isEmpty(); }

signals:
    void frame();

protected:
    virtual void activeChanged(bool active) = 0;

private:
    QSet<const void *> m_subscribers;
};

extern const Provider<FrameClock> frameClockProvider;

} // namespace corvella
