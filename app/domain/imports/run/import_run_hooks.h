#pragma once

#include "core/sentry/import_failure_report.h"
#include "domain/audio/metrics/transcription_metrics_collector.h"

#include <QCoroTask>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace corvella {

// Follows one server job's row over the realtime channel "import-job-<id>". It only tells: what a row or a
// recovery means is the import's. follow() always drops the previous channel first.
class ImportJobChannel : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~ImportJobChannel() override;

    virtual void follow(const QString &jobId) = 0;
    virtual void stop() = 0;

signals:
    // The new row of an UPDATE of the followed job.
    void rowUpdated(const QJsonObject &row);
    // A while after the channel failed or timed out, when it has not come back meanwhile.
    void recoveryDue(const QString &jobId);
};

// One request to "transcribe-file": audioBase64 for an inline request, storagePath for one from storage.
struct ImportRequest
{
    std::optional<QString> audioBase64;
    std::optional<QString> storagePath;
    QString fileName;
    QString idempotencyKey;
    std::optional<QString> language;
    QString mimeType;
    double durationSeconds = 0;
    std::optional<QString> styleId;
    QString transcriptionMode;
};

// What the import run and the job it follows reach outside the notifier; the app's providers fill it in, tests
// give fakes. Every call may throw unless it says otherwise.
struct ImportRunHooks
{
    // The signed-in user's id; none when signed out.
    std::function<std::optional<QString>()> userId;
    // Whether the signed-in user is staff, which turns on the metrics record.
    std::function<bool()> isStaff;
    // Whether the backend is reached through the fallback route.
    std::function<bool()> routed;
    std::function<QDateTime()> now;

    // The loudness verdict's name; within its own time limit.
    std::function<QCoro::Task<std::optional<QString>>(QString path)> validate;
    std::function<QCoro::Task<std::optional<MeasuredAudio>>(QString path)> probe;
    // A smaller MP3 copy; none when it failed, was cancelled or would not pay.
    std::function<QCoro::Task<std::optional<QString>>(QString path, int kbps, double seconds,
                                                      std::function<void(double)> progress,
                                                      std::function<bool()> cancelled)>
        shrink;
    // Stops a running FFmpeg job of the import; never throws.
    std::function<void()> cancelFfmpeg;
    std::function<void(QString path)> deleteFile;

    // True when the file landed at the storage path.
    std::function<QCoro::Task<bool>(QString path, QString mimeType, QString storagePath, QString taskId)> upload;
    // The recorded failure of a failed upload; none when there is none.
    std::function<std::exception_ptr(QString taskId)> takeUploadFailure;
    std::function<void(QString taskId)> cancelUpload;
    std::function<QCoro::Task<void>(QString storagePath)> removeObject;

    std::function<QCoro::Task<QJsonObject>(ImportRequest request)> transcribe;

    std::function<QCoro::Task<void>(QString jobId)> cancelJob;
    std::function<QCoro::Task<void>(QString noteId)> deleteNote;
    std::function<QCoro::Task<void>()> refreshNotes;
    // The job's row; none when the caller cannot see it.
    std::function<QCoro::Task<std::optional<QJsonObject>>(QString jobId)> readJob;
    // The newest import job of the user created at or after `since`: running or completed, and also errored or
    // cancelled when `anyStatus`.
    std::function<QCoro::Task<std::optional<QJsonObject>>(QString userId, QString since, bool anyStatus)> findImportJob;
    // The user's last completed import jobs, newest first, with created_at, updated_at and total_duration_seconds.
    std::function<QCoro::Task<QJsonArray>(QString userId)> completedImports;
    // skip_transcription_chunk or resume_transcription_job; the procedure's answer.
    std::function<QCoro::Task<QJsonValue>(QString procedure, QJsonObject params)> callProcedure;
    std::shared_ptr<ImportJobChannel> channel;

    std::function<void(std::exception_ptr error, ImportFailureContext context)> reportFailure;
    // Saves the metrics of a finished import; never throws.
    std::function<void(TranscriptionMetricsCollector metrics)> flushMetrics;
};

} // namespace corvella
