#pragma once

#include "domain/imports/run/import_request.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace corvella {

// What the run asks the server to do: transcribe the file, cancel the job, go on after a failed part. Every call
// may throw.
class ImportRequests
{
public:
    virtual ~ImportRequests() = default;

    virtual QCoro::Task<QJsonObject> transcribe(ImportRequest request) = 0;
    virtual QCoro::Task<void> cancelJob(QString jobId) = 0;
    // skip_transcription_chunk or resume_transcription_job; the procedure's answer.
    virtual QCoro::Task<QJsonValue> callProcedure(QString procedure, QJsonObject params) = 0;
};

} // namespace corvella
