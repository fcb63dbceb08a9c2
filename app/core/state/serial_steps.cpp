#include "core/state/serial_steps.h"

#include <QPointer>

#include <qcoro/qcorosignal.h>

#include <exception>

namespace corvella {

QCoro::Task<> SerialSteps::run(std::function<QCoro::Task<>()> step)
{
    QPointer<SerialSteps> self(this);
    const quint64 ticket = m_nextTicket++;
    while (self && self->m_serving != ticket)
        co_await qCoro(self.data(), &SerialSteps::advanced);
    if (!self)
        co_return;
    std::exception_ptr failure;
    try {
        QCoro::Task<> task = step();
        co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) {
        ++self->m_serving;
        emit self->advanced();
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace corvella
