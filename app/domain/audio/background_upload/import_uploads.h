#pragma once

#include "background_transfer/transfer_service.h"
#include "domain/audio/background_upload/upload_results.h"
#include "domain/audio/background_upload/upload_tasks.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <map>
#include <memory>
#include <optional>

namespace corvella {

class ImportWaiter;
class UploadAccessToken;

// Large imports uploaded as one-off transfer tasks: each upload waits until its task ends, and a failure is
// kept for the importer to ask about once. Nothing is stored: a restart forgets the imports in flight.
class ImportUploads : public QObject
{
    Q_OBJECT
public:
    // Neither the transfer service nor the token is owned; both must outlive the imports.
    ImportUploads(TransferService &transfers, UploadAccessToken &token, UploadTaskTarget target,
                  QObject *parent = nullptr);
    ~ImportUploads() override;

    // True when the file landed at storagePath; false otherwise, with the reason kept for takeFailure (none
    // for a cancelled import).
    QCoro::Task<bool> upload(QString localPath, QString mimeType, QString storagePath, QString taskId);
    // Whether the task is an import waiting here; if so its wait ends, landed without a failure, else with
    // the failure kept.
    bool finish(const QString &taskId, const std::optional<BackgroundUploadException> &failure);
    // Ends the task's wait with false, keeping no failure.
    void cancelled(const QString &taskId);
    // The recorded failure of that import, handed out once.
    std::optional<BackgroundUploadException> takeFailure(const QString &taskId);
    // Ends every wait with false.
    void endAll();

private:
    TransferService &m_transfers;
    UploadAccessToken &m_token;
    UploadTaskTarget m_target;
    QHash<QString, std::shared_ptr<ImportWaiter>> m_waiters;
    std::map<QString, BackgroundUploadException> m_failures;
};

} // namespace corvella
