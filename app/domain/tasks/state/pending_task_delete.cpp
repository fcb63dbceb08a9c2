/*
 * Holds the one outcome of a delayed delete: settle() or fail() records it, stops the undo timer
 * and emits finished(), and the first call wins.
 */
#include "domain/tasks/state/pending_task_delete.h"

namespace corvella {

PendingTaskDelete::PendingTaskDelete(Task task, int index, QString userId, QObject *parent)
    : QObject(parent)
    , m_task(std::move(task))
    , m_index(index)
    , m_userId(std::move(userId))
{
    m_timer.setSingleShot(true);
}

void PendingTaskDelete::settle(bool committed)
{
    if (settled())
        return;
    m_timer.stop();
    m_result = committed;
    // Emitted after the result is stored, because a waiter it resumes may read outcome() straight
    // away.
    emit finished();
}

void PendingTaskDelete::fail(std::exception_ptr failure)
{
    if (settled())
        return;
    m_timer.stop();
    m_failure = std::move(failure);
    emit finished();
}

bool PendingTaskDelete::outcome() const
{
    if (m_failure)
        std::rethrow_exception(m_failure);
    return m_result.value_or(false);
}

} // namespace corvella
