#include "core/state/serial_steps.h"

#include "core/state/latch.h"

#include <QPointer>

#include <qcoro/qcorosignal.h>

#include <exception>

namespace corvella {

QCoro::Task<> SerialSteps::run(std::function<QCoro::Task<>()> step)
{
    QPointer<SerialSteps> self(this);
    // Each step waits on the gate of the one before it, which opens once: a shared "advanced" signal could
    // reach a waiter twice when several steps end within one turn, and resume it after it had finished.
    const std::shared_ptr<Latch> before = m_last;
    const auto mine = std::make_shared<Latch>();
    m_last = mine;
    if (before && !before->isOpen())
        co_await qCoro(before.get(), &Latch::opened);
    if (!self) {
        mine->open();
        co_return;
    }
    std::exception_ptr failure;
    try {
        QCoro::Task<> task = step();
        co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
    mine->open();
    if (self)
        emit self->advanced();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace corvella
