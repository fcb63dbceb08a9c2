#pragma once

#include "domain/tasks/models/task.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <exception>
#include <optional>

namespace corvella {

// A delete shown at once and sent only when its time to be undone is up. Whoever waits for it hears how it
// ended: committed (true), undone or abandoned (false), or the backend's refusal.
class PendingTaskDelete : public QObject
{
    Q_OBJECT
public:
    PendingTaskDelete(Task task, int index, QString userId, QObject *parent = nullptr);

    const Task &task() const { return m_task; }
    // Where the to-do stood when it was deleted, for putting it back.
    int index() const { return m_index; }
    const QString &userId() const { return m_userId; }
    QTimer &timer() { return m_timer; }
    bool committing() const { return m_committing; }
    void markCommitting() { m_committing = true; }

    bool settled() const { return m_result.has_value() || m_failure; }
    void settle(bool committed);
    void fail(std::exception_ptr failure);
    // Once settled: the result, or the failure thrown.
    bool outcome() const;

signals:
    void finished();

private:
    Task m_task;
    int m_index;
    QString m_userId;
    QTimer m_timer;
    bool m_committing = false;
    std::optional<bool> m_result;
    std::exception_ptr m_failure;
};

} // namespace corvella
