/*
 * Sends import files through the app's upload service and removes stored objects through the
 * backend client. Upload, failure lookup and cancelling are tied together by the task id, so a
 * caller must use the same id for all three.
 */
#include "domain/imports/intake/run_services/queued_import_uploads.h"

#include "backend_client/backend_client.h"
#include "domain/audio/background_upload/audio_upload_service.h"
#include "domain/imports/run/import_run_rules.h"

namespace corvella {

QueuedImportUploads::QueuedImportUploads(QPointer<AudioUploadService> uploads, QPointer<BackendClient> client)
    : m_uploads(std::move(uploads))
    , m_client(std::move(client))
{
}

// False is also the answer when the service is gone, and takeUploadFailure then has no failure to
// give.
QCoro::Task<bool> QueuedImportUploads::upload(QString path, QString mimeType, QString storagePath, QString taskId)
{
    QPointer<AudioUploadService> uploads = m_uploads;
    if (!uploads)
        co_return false;
    auto uploading = uploads->uploadImportFile(std::move(path), std::move(mimeType), std::move(storagePath), std::move(taskId));
    co_return co_await std::move(uploading);
}

// Wraps the failure as an exception pointer, which the caller can keep and rethrow later; null
// means there is none to report.
std::exception_ptr QueuedImportUploads::takeUploadFailure(QString taskId)
{
    if (!m_uploads)
        return nullptr;
    const std::optional<BackgroundUploadException> failure = m_uploads->takeImportFailure(taskId);
    return failure ? std::make_exception_ptr(*failure) : nullptr;
}

// Starts the cancelling without waiting for it, so the upload may not have stopped when this
// returns.
void QueuedImportUploads::cancelUpload(QString taskId)
{
    if (m_uploads)
        [[maybe_unused]] auto cancelling = m_uploads->cancel(std::move(taskId));
}

QCoro::Task<void> QueuedImportUploads::removeObject(QString storagePath)
{
    QPointer<BackendClient> client = m_client;
    if (!client)
        co_return;
    auto removing = client->storage().from(QString::fromLatin1(import_run::kBucket)).remove({storagePath});
    co_await std::move(removing);
}

} // namespace corvella
