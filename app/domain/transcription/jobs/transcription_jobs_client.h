#pragma once

#include "domain/transcription/jobs/transcription_job_row.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace corvella {

class BackendClient;

// The client's side of "transcription_jobs": reading one job, the newest append job of a note, whether a note
// ever had one, asking the server to cancel one, and the MP3 copy a job on fresh audio reads from storage.
// Every id goes into a query only as a bound value; a note or user id makes a storage path only when it is
// UUID text. Failures reach the caller, except removeRetryCopyLater, which only logs.
class TranscriptionJobsClient
{
public:
    static constexpr const char *kBucket = "audio-recordings";
    // How far back a job of a note is still taken up again.
    static constexpr qint64 kOrphanWindowSeconds = 21600;

    explicit TranscriptionJobsClient(BackendClient &client);

    // "<userId>/voice_memo_retries/<noteId>.mp3"; none unless both ids are UUID text.
    static std::optional<QString> retryCopyPath(const QString &userId, const QString &noteId);
    // The cut-off of the look-up of recent jobs, as the UTC text the query sends.
    static QString orphanCutoff(const QDateTime &now);

    // The job's row; none when the caller cannot see it.
    QCoro::Task<std::optional<TranscriptionJobRow>> fetch(QString jobId) const;
    // The newest append job of the note created at or after the cut-off of orphanCutoff(now).
    QCoro::Task<std::optional<TranscriptionJobRow>> newestRecentAppendJob(QString userId, QString noteId,
                                                                          QDateTime now) const;
    // The note's newest job of any kind, whatever its status; none when the note has none the caller can see.
    QCoro::Task<std::optional<TranscriptionJobRow>> newestJobOfNote(QString noteId) const;
    // Whether the note ever had an append job, whatever its status or age.
    QCoro::Task<bool> hasAnyAppendJob(QString userId, QString noteId) const;
    QCoro::Task<> cancel(QString jobId) const;

    // Replaces the note's retry copy with the bytes.
    QCoro::Task<> uploadRetryCopy(QString path, QByteArray bytes) const;
    // Starts removing a stored copy without waiting; a failure is logged.
    void removeRetryCopyLater(const QString &path) const;

private:
    BackendClient &m_client;
};

} // namespace corvella
