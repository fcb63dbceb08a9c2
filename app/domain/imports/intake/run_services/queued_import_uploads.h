#pragma once

#include "domain/imports/run/import_file_uploads.h"

#include <QPointer>

namespace corvella {

class AudioUploadService;
class BackendClient;

// The upload queue of the app, and the storage bucket of the backend client for the object an upload leaves.
class QueuedImportUploads : public ImportFileUploads
{
public:
    QueuedImportUploads(QPointer<AudioUploadService> uploads, QPointer<BackendClient> client);

    QCoro::Task<bool> upload(QString path, QString mimeType, QString storagePath, QString taskId) override;
    std::exception_ptr takeUploadFailure(QString taskId) override;
    void cancelUpload(QString taskId) override;
    QCoro::Task<void> removeObject(QString storagePath) override;

private:
    QPointer<AudioUploadService> m_uploads;
    QPointer<BackendClient> m_client;
};

} // namespace corvella
