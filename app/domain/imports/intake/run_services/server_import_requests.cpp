/*
 * Sends an import's transcription to the server functions and its job calls to the backend's
 * procedures. A missing service is an exception where the caller needs an answer, and is passed
 * over in cancelJob, which has none to give.
 */
#include "domain/imports/intake/run_services/server_import_requests.h"

#include "backend_client/backend_client.h"
#include "core/api/transcription_api.h"

#include <stdexcept>

namespace corvella {

ServerImportRequests::ServerImportRequests(QPointer<TranscriptionApi> api, QPointer<BackendClient> client)
    : m_api(std::move(api))
    , m_client(std::move(client))
{
}

// Chooses the route by whether audioBase64 is set: if so, the audio travels in the request itself,
// otherwise the server is given a storage path. Both routes carry the same idempotency key from
// the request. A missing language or storage path is sent as an empty string.
QCoro::Task<QJsonObject> ServerImportRequests::transcribe(ImportRequest r)
{
    QPointer<TranscriptionApi> api = m_api;
    if (!api)
        throw std::runtime_error("no server functions");
    const QString language = r.language.value_or(QString());
    if (r.audioBase64) {
        auto sending = api->transcribeFile(*r.audioBase64, r.fileName, r.idempotencyKey, language, r.mimeType,
                                           r.durationSeconds, r.styleId, r.transcriptionMode);
        co_return co_await std::move(sending);
    }
    auto sending = api->transcribeFileFromStorage(r.fileName, r.idempotencyKey, language, r.mimeType,
                                                  r.storagePath.value_or(QString()), r.durationSeconds, r.styleId,
                                                  StorageTranscribeOptions{.transcriptionMode = r.transcriptionMode});
    co_return co_await std::move(sending);
}

// The procedure's reply is not read, so the caller learns nothing from it about whether the job
// was cancelled.
QCoro::Task<void> ServerImportRequests::cancelJob(QString jobId)
{
    QPointer<BackendClient> client = m_client;
    if (!client)
        co_return;
    auto cancelling = client->rpc(QStringLiteral("cancel_transcription_job"), {{QStringLiteral("p_job_id"), jobId}}).execute();
    co_await std::move(cancelling);
}

// Hands back the reply's data as it came, without checking its shape.
QCoro::Task<QJsonValue> ServerImportRequests::callProcedure(QString procedure, QJsonObject params)
{
    QPointer<BackendClient> client = m_client;
    if (!client)
        throw std::runtime_error("no backend client");
    auto calling = client->rpc(procedure, params).execute();
    const PostgrestResponse reply = co_await std::move(calling);
    co_return reply.data;
}

} // namespace corvella
