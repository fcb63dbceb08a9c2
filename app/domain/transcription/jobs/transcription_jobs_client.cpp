/*
 * Builds the queries, the cancel call and the storage calls around transcription jobs. The job
 * look-ups share one pattern: filter, limit to one row, await the reply and hand it to firstJob,
 * which gives none for an empty reply. The class keeps no state besides the client reference, so
 * its calls need no particular order, but the client must outlive it.
 */
#include "domain/transcription/jobs/transcription_jobs_client.h"

#include "backend_client/backend_client.h"
#include "core/errors/error_helpers.h"
#include "core/sync/pending_text_notes.h"
#include "logging/log.h"

#include <QJsonArray>

namespace corvella {

namespace {

const QString kTable = QStringLiteral("transcription_jobs");
// The creation time is not among these columns, so createdAt stays unset in rows read with them
// alone; newestRecentAppendJob adds it to its own query.
const QString kRowColumns = QStringLiteral("id, status, note_id, error_message, completed_chunks, total_chunks");

// The bucket and path are taken by value because the coroutine outlives the call that started it.
// Nobody awaits the result, so an exception has to end here in the log.
QCoro::Task<> removeQuietly(StorageBucket bucket, QString path)
{
    try {
        auto removing = bucket.remove({path});
        co_await std::move(removing);
    } catch (...) {
        logLine(QStringLiteral("VoiceMemo"), QStringLiteral("storage cleanup: ") + safeErrorText(std::current_exception()));
    }
}

// The first row of a reply, when there is one.
std::optional<TranscriptionJobRow> firstJob(const PostgrestResponse &reply)
{
    const QJsonArray rows = reply.rows();
    if (rows.isEmpty())
        return std::nullopt;
    return TranscriptionJobRow::fromJson(rows.first().toObject());
}

} // namespace

TranscriptionJobsClient::TranscriptionJobsClient(BackendClient &client)
    : m_client(client)
{
}

std::optional<QString> TranscriptionJobsClient::retryCopyPath(const QString &userId, const QString &noteId)
{
    // Both ids become parts of a storage path, where a slash or dots in one would lead to another
    // folder.
    if (!isUuidToken(userId) || !isUuidToken(noteId))
        return std::nullopt;
    return userId + QStringLiteral("/voice_memo_retries/") + noteId + QStringLiteral(".mp3");
}

QString TranscriptionJobsClient::orphanCutoff(const QDateTime &now)
{
    // The window is 21600 seconds, or six hours: at 14:30 UTC the cut-off is 08:30 UTC of the same
    // day. Converting to UTC first keeps the text independent of the caller's time zone.
    return now.toUTC().addSecs(-kOrphanWindowSeconds).toString(Qt::ISODateWithMs);
}

QCoro::Task<std::optional<TranscriptionJobRow>> TranscriptionJobsClient::fetch(QString jobId) const
{
    auto reading = m_client.from(kTable).select(kRowColumns).eq(QStringLiteral("id"), jobId).limit(1).execute();
    const PostgrestResponse reply = co_await std::move(reading);
    co_return firstJob(reply);
}

QCoro::Task<std::optional<TranscriptionJobRow>> TranscriptionJobsClient::newestRecentAppendJob(QString userId, QString noteId,
                                                                                              QDateTime now) const
{
    // These are the statuses jobStatusAction tells apart plus "processing". A job with another
    // status is not found by this query.
    const QStringList statuses{QStringLiteral("processing"), QStringLiteral("transcribing"), QStringLiteral("refining"),
                               QStringLiteral("completed"), QStringLiteral("error"), QStringLiteral("cancelled")};
    // Sorting by creation time, newest first, is what makes the single row the newest; without the
    // order the limit would pick an arbitrary match.
    auto reading = m_client.from(kTable)
                       .select(kRowColumns + QStringLiteral(", created_at"))
                       .eq(QStringLiteral("user_id"), userId)
                       .eq(QStringLiteral("is_append"), true)
                       .eq(QStringLiteral("append_to_note_id"), noteId)
                       .in(QStringLiteral("status"), statuses)
                       .gte(QStringLiteral("created_at"), orphanCutoff(now))
                       .order(QStringLiteral("created_at"), OrderOptions{.ascending = false})
                       .limit(1)
                       .execute();
    const PostgrestResponse reply = co_await std::move(reading);
    co_return firstJob(reply);
}

QCoro::Task<std::optional<TranscriptionJobRow>> TranscriptionJobsClient::newestJobOfNote(QString noteId) const
{
    // Matches note_id, the note a job belongs to in its row, and not append_to_note_id, which the
    // append look-ups use.
    auto reading = m_client.from(kTable)
                       .select(kRowColumns)
                       .eq(QStringLiteral("note_id"), noteId)
                       .order(QStringLiteral("created_at"), OrderOptions{.ascending = false})
                       .limit(1)
                       .execute();
    const PostgrestResponse reply = co_await std::move(reading);
    co_return firstJob(reply);
}

QCoro::Task<bool> TranscriptionJobsClient::hasAnyAppendJob(QString userId, QString noteId) const
{
    // Only whether a row comes back matters, so the id is enough and neither status nor age is
    // filtered.
    auto reading = m_client.from(kTable)
                       .select(QStringLiteral("id"))
                       .eq(QStringLiteral("user_id"), userId)
                       .eq(QStringLiteral("is_append"), true)
                       .eq(QStringLiteral("append_to_note_id"), noteId)
                       .limit(1)
                       .execute();
    const PostgrestResponse reply = co_await std::move(reading);
    co_return !reply.rows().isEmpty();
}

QCoro::Task<> TranscriptionJobsClient::cancel(QString jobId) const
{
    // The reply's content is dropped, so the job's row has to be read to learn what the cancel
    // did.
    auto cancelling = m_client.rpc(QStringLiteral("cancel_transcription_job"), {{QStringLiteral("p_job_id"), jobId}}).execute();
    co_await std::move(cancelling);
}

QCoro::Task<> TranscriptionJobsClient::uploadRetryCopy(QString path, QByteArray bytes) const
{
    FileOptions options;
    options.contentType = QStringLiteral("audio/mpeg");
    options.cacheControl = QStringLiteral("3600");
    // The path is fixed per note, so a second upload for the same note meets the first copy;
    // upsert overwrites it where a plain upload would be refused.
    options.upsert = true;
    auto uploading = m_client.storage().from(QString::fromLatin1(kBucket)).upload(path, std::move(bytes), options);
    co_await std::move(uploading);
}

void TranscriptionJobsClient::removeRetryCopyLater(const QString &path) const
{
    // The task keeps running when its handle goes.
    [[maybe_unused]] auto removing = removeQuietly(m_client.storage().from(QString::fromLatin1(kBucket)), path);
}

} // namespace corvella
