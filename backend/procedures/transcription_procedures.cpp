#include "procedures/transcription_procedures.h"

#include "procedures/params.h"
#include "rest/row_writer.h"
#include "speech/job_notes.h"
#include "speech/transcription_jobs.h"

#include <QSqlQuery>

namespace corvella::backend {
namespace {

// Cancels one of the caller's running jobs: its row says "cancelled" at once and its worker stops at the
// next window, writing nothing more. Answers whether the job was still running; another user's job is
// answered as unknown.
QJsonValue cancelTranscriptionJob(RpcCall &call)
{
    requireSignedIn(call);
    onlyParams(call, "cancel_transcription_job", {"p_job_id"});
    const QString jobId = textParam(call, "p_job_id").toLower();
    if (!isUuidText(jobId))
        throw ApiError{400, QStringLiteral("22P02"), QStringLiteral("p_job_id must be a uuid")};
    QSqlQuery query = call.context->db.exec(
        QStringLiteral("SELECT rowid, status FROM transcription_jobs WHERE id = ? AND user_id = ?"), {jobId, call.caller.userId});
    if (!query.next())
        throw ApiError{404, QStringLiteral("P0002"), QStringLiteral("transcription job not found")};
    const qint64 rowid = query.value(0).toLongLong();
    const QString status = query.value(1).toString();
    if (status != QLatin1String("processing") && status != QLatin1String("transcribing") && status != QLatin1String("refining"))
        return false;
    RowWriter(call.context).updateRow(QStringLiteral("transcription_jobs"), rowid, QJsonObject{{"status", "cancelled"}});
    call.context->speech->cancel(jobId);
    return true;
}

// Runs one of the caller's errored jobs again: resume and skip both answer {"error"} for a job that is not the
// caller's or has not stopped on an error. The stand-in's recogniser cannot start part-way, so the job runs
// again from its first part; a part skipped is the recogniser script's next window, like any other.
QJsonValue restartErroredJob(RpcCall &call, const char *procedure, const char *partParam)
{
    requireSignedIn(call);
    onlyParams(call, procedure, {"p_job_id", partParam});
    const QString jobId = textParam(call, "p_job_id").toLower();
    const QJsonValue part = call.params.value(QLatin1String(partParam));
    if (!isUuidText(jobId) || !part.isDouble() || part.toDouble() < 0)
        return QJsonObject{{"error", "Unknown job or part"}};
    QSqlQuery query = call.context->db.exec(
        QStringLiteral("SELECT rowid, status, total_chunks FROM transcription_jobs WHERE id = ? AND user_id = ?"),
        {jobId, call.caller.userId});
    if (!query.next() || query.value(1).toString() != QLatin1String("error"))
        return QJsonObject{{"error", "This job has not stopped on an error"}};
    if (!query.value(2).isNull() && part.toInt() >= query.value(2).toInt())
        return QJsonObject{{"error", "Unknown job or part"}};
    RowWriter(call.context)
        .updateRow(QStringLiteral("transcription_jobs"), query.value(0).toLongLong(),
                   QJsonObject{{"status", "processing"}, {"error_message", QJsonValue::Null}, {"error_detail", QJsonValue::Null}});
    call.context->speech->start(jobId);
    return QJsonObject{{"ok", true}};
}

QJsonValue skipTranscriptionChunk(RpcCall &call)
{
    return restartErroredJob(call, "skip_transcription_chunk", "p_chunk_index");
}

QJsonValue resumeTranscriptionJob(RpcCall &call)
{
    return restartErroredJob(call, "resume_transcription_job", "p_from_chunk");
}

} // namespace

void registerTranscriptionProcedures(BackendContext &context)
{
    context.rpc->add(QStringLiteral("cancel_transcription_job"), cancelTranscriptionJob);
    context.rpc->add(QStringLiteral("skip_transcription_chunk"), skipTranscriptionChunk);
    context.rpc->add(QStringLiteral("resume_transcription_job"), resumeTranscriptionJob);
}

} // namespace corvella::backend
