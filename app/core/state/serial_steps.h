#pragma once

#include <QObject>

#include <qcoro/qcorotask.h>

#include <functional>

namespace corvella {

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
    quint64 m_nextTicket = 0;
    quint64 m_serving = 0;
};

} // namespace corvella
