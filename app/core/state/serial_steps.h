#pragma once

#include <QObject>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace corvella {

class Latch;

// Runs queued steps strictly one after another: a step starts once every earlier one has finished,
// successfully or not, and its own failure reaches only its caller.
class SerialSteps : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    QCoro::Task<> run(std::function<QCoro::Task<>()> step);

signals:
    void advanced();

private:
    // The gate the step queued last opens when it has finished; the next step waits for that gate alone.
    std::shared_ptr<Latch> m_last;
};

} // namespace corvella
