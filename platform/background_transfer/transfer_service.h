#pragma once

#include "background_transfer/upload_task.h"

#include <QList>
#include <QObject>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace corvella {

struct TransferNotice
{
    QString title;
    QString body;
};

// The desktop notices of every task: while it runs (with a progress bar when asked), when it has landed, and
// when it stopped (waiting for a retry, or failed).
struct TransferNotifications
{
    TransferNotice running;
    TransferNotice complete;
    TransferNotice error;
    bool progressBar = true;
};

// Uploads that go on without their owner waiting: a task is handed over once, runs with its retries, and ends
// with exactly one final status (complete, failed, canceled or notFound) carrying the server's answer. Tasks
// are kept until they end, so that tasks left when the app stopped go on at its next start.
class TransferService : public QObject
{
    Q_OBJECT
public:
    // Headers to add to one attempt of a task (its credentials); none when the attempt cannot be made.
    using AttemptHeaders = std::function<QCoro::Task<std::optional<HeaderList>>(UploadTask task)>;

    using QObject::QObject;
    ~TransferService() override;

    virtual void configureNotifications(TransferNotifications notifications) = 0;
    virtual void setAttemptHeaders(AttemptHeaders headers) = 0;
    // Takes up the tasks kept from earlier runs.
    virtual QCoro::Task<> start() = 0;
    virtual QCoro::Task<std::optional<UploadTask>> taskForId(QString taskId) = 0;
    // False when the task is refused (its file cannot be read, its id is in use, it lacks a URL or group).
    virtual QCoro::Task<bool> enqueue(UploadTask task) = 0;
    // False when no task has the id.
    virtual QCoro::Task<bool> cancel(QString taskId) = 0;
    virtual QCoro::Task<QList<UploadTask>> tasksInGroup(QString group) = 0;

signals:
    void updated(const corvella::TransferUpdate &update);
};

} // namespace corvella
