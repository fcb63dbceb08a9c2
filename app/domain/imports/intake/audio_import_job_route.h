#pragma once

#include "domain/imports/run/import_run_dependencies.h"

#include <QObject>
#include <optional>

namespace corvella {

class AudioImportContext;
class AudioImportEstimate;
class ImportRunMetrics;
struct ChunkedRecoveryContext;

// The route of an import's server job once it runs: following its row until it ends, reading a lost update
// back, going on after a part that failed, and finding the user's import job after a lost reply or at
// start-up.
class AudioImportJobRoute : public QObject
{
    Q_OBJECT
public:
    AudioImportJobRoute(const ImportRunDependencies &dependencies, AudioImportContext &context, ImportRunMetrics &metrics,
        AudioImportEstimate &estimate, QObject *parent = nullptr);

    // Opens the job's channel; the previous one goes first.
    void follow(const QString &jobId);
    void stop();
    // The job whose channel is open; empty when none is followed.
    const QString &followedJob() const { return m_followedJob; }

    // Reads the job's row back once and concludes it, or follows it when it still runs.
    QCoro::Task<void> poll();
    // The job ended with a note (or without one): the note is announced and the import completed.
    QCoro::Task<void> complete(std::optional<QString> noteId);
    // The new note: the list refreshed and the completion recorded.
    QCoro::Task<void> announceNote();
    // Answers whether the job found concluded the import; a running one is followed.
    QCoro::Task<bool> attachToOrphanedJob(QString userId, bool anyStatus, qint64 windowSeconds);
    // Skips the failed part, or runs the job again from it.
    QCoro::Task<void> continueJob(bool skip);

private:
    void recoveryDue(const QString &jobId);
    QCoro::Task<void> applyUpdate(QJsonObject row);
    QCoro::Task<void> finish(std::optional<QString> noteId);
    void failed(const QJsonObject &row, std::optional<ChunkedRecoveryContext> recovery);
    void cancelled();

    const ImportRunDependencies &m_dependencies;
    AudioImportContext &m_context;
    ImportRunMetrics &m_metrics;
    AudioImportEstimate &m_estimate;
    QString m_followedJob;
};

} // namespace corvella
