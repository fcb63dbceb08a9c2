/*
 * Queries the transcription_jobs table for a single job, for a user's latest import and for
 * recently completed imports. Each read copies the guarded client pointer, answers empty if the
 * client is gone, and otherwise awaits one query. After that wait only the reply is used. An empty
 * answer therefore does not tell a missing client from a query that matched nothing.
 */
#include "domain/imports/intake/run_services/backend_import_job_reads.h"

#include "backend_client/backend_client.h"

namespace corvella {

namespace {

const QString kJobs = QStringLiteral("transcription_jobs");
// The columns both single-row reads ask for; findImportJob appends its own after them, so this
// text must not end in a comma.
const QString kRowColumns =
    QStringLiteral("id, status, note_id, error_message, error_detail, completed_chunks, total_chunks");

// Turns an empty result into none, so callers never see an empty object standing for a missing
// row.
std::optional<QJsonObject> firstRow(const PostgrestResponse &reply)
{
    const QJsonArray rows = reply.rows();
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first().toObject();
}

} // namespace

BackendImportJobReads::BackendImportJobReads(QPointer<BackendClient> client)
    : m_client(std::move(client))
{
}

QCoro::Task<std::optional<QJsonObject>> BackendImportJobReads::readJob(QString jobId)
{
    QPointer<BackendClient> client = m_client;
    if (!client)
        co_return std::nullopt;
    auto reading = client->from(kJobs).select(kRowColumns).eq(QStringLiteral("id"), jobId).limit(1).execute();
    const PostgrestResponse reply = co_await std::move(reading);
    co_return firstRow(reply);
}

// Finds the user's newest audio import created at or after `since`. With `since` at 10:00 and
// imports created at 09:50, 10:05 and 10:20, the one from 10:20 is the answer, provided its status
// is among those asked for.
QCoro::Task<std::optional<QJsonObject>> BackendImportJobReads::findImportJob(QString userId, QString since, bool anyStatus)
{
    QPointer<BackendClient> client = m_client;
    if (!client)
        co_return std::nullopt;
    QStringList statuses{QStringLiteral("processing"), QStringLiteral("transcribing"), QStringLiteral("refining"),
                         QStringLiteral("completed")};
    // Without anyStatus, failed and cancelled jobs are passed over, so an older job that is
    // running or completed can be the answer instead.
    if (anyStatus)
        statuses << QStringLiteral("error") << QStringLiteral("cancelled");
    auto reading = client->from(kJobs)
                       .select(kRowColumns + QStringLiteral(", created_at, total_duration_seconds, file_name, file_mime_type"))
                       .eq(QStringLiteral("user_id"), userId)
                       .eq(QStringLiteral("source"), QStringLiteral("audio_import"))
                       .in(QStringLiteral("status"), statuses)
                       .gte(QStringLiteral("created_at"), since)
                       .order(QStringLiteral("created_at"), OrderOptions{.ascending = false})
                       .limit(1)
                       .execute();
    const PostgrestResponse reply = co_await std::move(reading);
    co_return firstRow(reply);
}

// Gives at most the eight newest completed imports, newest first by creation time. With eleven
// completed, the three oldest are left out; with none, the array is empty.
QCoro::Task<QJsonArray> BackendImportJobReads::completedImports(QString userId)
{
    QPointer<BackendClient> client = m_client;
    if (!client)
        co_return QJsonArray();
    auto reading = client->from(kJobs)
                       .select(QStringLiteral("created_at, updated_at, total_duration_seconds"))
                       .eq(QStringLiteral("user_id"), userId)
                       .eq(QStringLiteral("source"), QStringLiteral("audio_import"))
                       .eq(QStringLiteral("status"), QStringLiteral("completed"))
                       .order(QStringLiteral("created_at"), OrderOptions{.ascending = false})
                       .limit(8)
                       .execute();
    const PostgrestResponse reply = co_await std::move(reading);
    co_return reply.rows();
}

} // namespace corvella
