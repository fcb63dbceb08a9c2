#pragma once

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace corvella {

// The rows of the user's import jobs. Every call may throw.
class ImportJobReads
{
public:
    virtual ~ImportJobReads() = default;

    // The job's row; none when the caller cannot see it.
    virtual QCoro::Task<std::optional<QJsonObject>> readJob(QString jobId) = 0;
    // The newest import job of the user created at or after `since`: running or completed, and also errored or
    // cancelled when `anyStatus`.
    virtual QCoro::Task<std::optional<QJsonObject>> findImportJob(QString userId, QString since, bool anyStatus) = 0;
    // The user's last completed import jobs, newest first, with created_at, updated_at and total_duration_seconds.
    virtual QCoro::Task<QJsonArray> completedImports(QString userId) = 0;
};

} // namespace corvella
