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

} // namespace

void registerTranscriptionProcedures(BackendContext &context)
{
    context.rpc->add(QStringLiteral("cancel_transcription_job"), cancelTranscriptionJob);
}

} // namespace corvella::backend
