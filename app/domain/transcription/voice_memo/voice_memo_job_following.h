#pragma once

#include "domain/audio/metrics/transcription_metrics_collector.h"
#include "domain/transcription/jobs/transcription_job_row.h"

#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace corvella {

class TranscriptionJobFollower;
class VoiceMemoRunContext;

// Follows a note's server job to its end: its updates over the channel, polls and recovery, the note it
// completes, its failure, and the uploaded copy and metrics record it leaves. The job route hands it the job
// it started; the notifier the job it takes up again.
class VoiceMemoJobFollowing : public QObject
{
public:
    explicit VoiceMemoJobFollowing(VoiceMemoRunContext &context, QObject *parent = nullptr);
    ~VoiceMemoJobFollowing() override;

    // The server's answer to a job request: a finished note is applied, a running job is followed with the
    // run's metrics and the copy it reads (empty: the note's own, never removed). Throws for an answer with
    // neither, leaving the metrics with the caller.
    QCoro::Task<> takeReply(QJsonObject reply, QString storagePath, std::optional<TranscriptionMetricsCollector> metrics,
                            std::optional<QDateTime> startedAt);
    void follow(const QString &jobId, const QString &storagePath);
    // Follows the job again with the copy it already reads.
    void followAgain(const QString &jobId);
    void stop();
    // Stops following the job, cancels it at the server and removes its uploaded copy.
    QCoro::Task<> cancelJob(QString jobId);
    // The metrics of a job that will not be concluded here.
    void dropMetrics();
    // Reads the job's row once while it is followed and applies it.
    QCoro::Task<> pollOnce(QString jobId);
    // The job finished: the note is read again and the recording marked done.
    QCoro::Task<> complete(QString noteId, std::optional<QString> jobId);
    // A status left at "processing" without any job of the note becomes "failed".
    QCoro::Task<> resetStaleProcessingStatus();

private:
    bool followsLiveJob(const QString &jobId) const;
    QCoro::Task<> recover(QString jobId);
    QCoro::Task<> onJobUpdate(TranscriptionJobRow row);
    QCoro::Task<> onJobError(QString message);
    // Stops following, removes the uploaded copy, and writes the job's metrics.
    QCoro::Task<> endFollowing();
    void cleanupJobStorage();

    VoiceMemoRunContext &m_context;
    TranscriptionJobFollower *m_follower = nullptr;
    QString m_storagePath;
    std::optional<TranscriptionMetricsCollector> m_metrics;
    std::optional<QDateTime> m_startedAt;
};

} // namespace corvella
