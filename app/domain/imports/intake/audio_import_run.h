#pragma once

#include "domain/imports/intake/import_run_record.h"
#include "domain/imports/run/import_run_dependencies.h"

#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>
#include <vector>

namespace corvella {

class AudioImportContext;
class AudioImportEstimate;
class AudioImportJobRoute;
class ImportRunMetrics;
class ImportRunStep;

// The run of an audio import once the file, the user and the arguments are settled: preparing the file,
// making it smaller when that pays, sending it inline or through storage, and what the reply means, each a
// step of its own. Cancelling is cooperative: the run checks after every wait and then cleans up what it
// started without touching the state, which the cancel has already reset.
class AudioImportRun : public QObject
{
    Q_OBJECT
public:
    AudioImportRun(const ImportRunDependencies &dependencies, AudioImportContext &context, ImportRunMetrics &metrics,
        AudioImportJobRoute &route, AudioImportEstimate &estimate, QObject *parent = nullptr);
    ~AudioImportRun() override;

    QCoro::Task<void> run(QString userId, ImportRunArgs args, AppConfig settings);
    // A new run starts uncancelled.
    void begin() { m_cancelled = false; }
    // Stops FFmpeg and the upload, and lets a waiting run notice at its next check.
    void cancel();
    // Lets a waiting run notice at its next check; what it started is left to run out.
    void abandon() { m_cancelled = true; }
    bool cancelled() const { return m_cancelled; }
    // Removes the smaller copy a run made, once the run is over.
    void deleteSmallerCopy();

    // What the steps share.
    const ImportRunDependencies &dependencies() const { return m_dependencies; }
    AudioImportContext &context() { return m_context; }
    ImportRunMetrics &metrics() { return m_metrics; }
    AudioImportJobRoute &route() { return m_route; }
    void setSmallerCopy(std::optional<QString> path) { m_smallerCopy = std::move(path); }
    void setUploadTask(std::optional<QString> taskId) { m_uploadTaskId = std::move(taskId); }
    // Removes a storage object without waiting; a failure is logged.
    void removeObjectLater(const QString &storagePath);

private:
    ImportRunRecord recordFor(QString userId, ImportRunArgs args, AppConfig settings) const;
    // A run that failed after it read the file's length: a time-out first looks for the job.
    QCoro::Task<void> fail(std::exception_ptr error, ImportRunRecord record);
    // Answers whether the job that a gateway time-out hid was found concluded.
    QCoro::Task<bool> lookForHiddenJob(const QString &userId);

    const ImportRunDependencies &m_dependencies;
    AudioImportContext &m_context;
    ImportRunMetrics &m_metrics;
    AudioImportJobRoute &m_route;
    AudioImportEstimate &m_estimate;
    std::vector<std::unique_ptr<ImportRunStep>> m_steps;
    bool m_cancelled = false;
    std::optional<QString> m_uploadTaskId;
    std::optional<QString> m_smallerCopy;
};

} // namespace corvella
