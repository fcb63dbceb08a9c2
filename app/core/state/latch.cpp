/*
 * Opens the gate once, and runs work immediately or on that single signal.
 */
#include "core/state/latch.h"

namespace corvella {

void Latch::open()
{
    if (m_open)
        return;
    // Set before emitting, so slots already see it open.
    m_open = true;
    emit opened();
}

void runWhenOpen(Latch &latch, QObject *context, std::function<void()> work)
{
    if (latch.isOpen()) {
        work();
        return;
    }
    QObject::connect(&latch, &Latch::opened, context, std::move(work), Qt::SingleShotConnection);
}

} // namespace corvella
