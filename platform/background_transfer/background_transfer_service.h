#pragma once

#include "background_transfer/transfer_service.h"
#include "background_transfer/transfer_task_store.h"

#include <QHash>
#include <QNetworkAccessManager>
#include <QPointer>

#include <chrono>
#include <memory>

class QNetworkReply;

namespace corvella {

class DesktopNotifier;

// The transfer service of this app, in its own process: tasks are kept in a file of the app's data folder and
// uploaded while the app runs, each file streamed from disk as the request body. A task left when the app
// stopped (quit, crash, killed) starts again from the beginning at the next start(); nothing uploads while
// the app is closed.
//
// An attempt that gets no answer, or 408, 429 or a 5xx, is made again after a wait that doubles from
// firstRetryDelay up to maxRetryDelay, as many times as the task's retries allow; any other answer ends the
// task: 2xx as complete, the rest as failed with the server's status and body.
class BackgroundTransferService : public TransferService
{
    Q_OBJECT
public:
    struct Options
    {
        // The task file, e.g. "<data folder>/transfers/tasks.json".
        QString storeFile;
        std::chrono::milliseconds firstRetryDelay{2000};
        std::chrono::milliseconds maxRetryDelay{60000};
        // Where the notices go; none shows nothing. Not owned.
        DesktopNotifier *notifier = nullptr;
    };

    explicit BackgroundTransferService(Options options, QObject *parent = nullptr);
    ~BackgroundTransferService() override;

    void configureNotifications(TransferNotifications notifications) override;
    void setAttemptHeaders(AttemptHeaders headers) override;
    QCoro::Task<> start() override;
    QCoro::Task<std::optional<UploadTask>> taskForId(QString taskId) override;
    QCoro::Task<bool> enqueue(UploadTask task) override;
    QCoro::Task<bool> cancel(QString taskId) override;
    QCoro::Task<QList<UploadTask>> tasksInGroup(QString group) override;

private:
    struct Run;
    struct AttemptResult;

    void launch(const UploadTask &task);
    QCoro::Task<> run(std::shared_ptr<Run> run);
    QCoro::Task<AttemptResult> attempt(std::shared_ptr<Run> run);
    void onProgress(Run &run, qint64 sent, qint64 total);
    void finish(Run &run, TransferStatus status, const AttemptResult &result);
    void notify(const UploadTask &task, const TransferNotice &notice, std::optional<int> percent = std::nullopt);
    void emitStatus(const UploadTask &task, TransferStatus status);
    std::chrono::milliseconds retryDelay(int retry) const;

    Options m_options;
    TransferTaskStore m_store;
    QNetworkAccessManager m_network;
    AttemptHeaders m_attemptHeaders;
    std::optional<TransferNotifications> m_notifications;
    QHash<QString, std::shared_ptr<Run>> m_runs;
};

} // namespace corvella
