#pragma once

#include "domain/imports/run/import_requests.h"

#include <QPointer>

namespace corvella {

class BackendClient;
class TranscriptionApi;

// The server functions for the transcription, and the backend's procedures for the job.
class ServerImportRequests : public ImportRequests
{
public:
    ServerImportRequests(QPointer<TranscriptionApi> api, QPointer<BackendClient> client);

    QCoro::Task<QJsonObject> transcribe(ImportRequest request) override;
    QCoro::Task<void> cancelJob(QString jobId) override;
    QCoro::Task<QJsonValue> callProcedure(QString procedure, QJsonObject params) override;

private:
    QPointer<TranscriptionApi> m_api;
    QPointer<BackendClient> m_client;
};

} // namespace corvella
