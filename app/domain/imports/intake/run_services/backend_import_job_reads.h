/*
 * Declares the import's reads of job rows, which answer with plain JSON and hold the client
 * without owning it.
 */
#pragma once

#include "domain/imports/run/import_job_reads.h"

#include <QPointer>

namespace corvella {

class BackendClient;

// The rows of transcription_jobs through the backend client.
class BackendImportJobReads : public ImportJobReads
{
public:
    explicit BackendImportJobReads(QPointer<BackendClient> client);

    QCoro::Task<std::optional<QJsonObject>> readJob(QString jobId) override;
    QCoro::Task<std::optional<QJsonObject>> findImportJob(QString userId, QString since, bool anyStatus) override;
    QCoro::Task<QJsonArray> completedImports(QString userId) override;

private:
    // Becomes null when the client is destroyed; each read checks it before building a query.
    QPointer<BackendClient> m_client;
};

} // namespace corvella
