#pragma once

#include "core/app_listeners/upload_services.h"
#include "core/services/app_config.h"
#include "domain/audio/video/video_audio_extractor.h"
#include "domain/imports/intake/audio_import_context.h"
#include "domain/imports/intake/audio_import_dependencies.h"
#include "domain/imports/intake/import_run_record.h"

#include <QVariantMap>

#include <memory>
#include <optional>

namespace corvella {

class AudioImportEstimate;
class AudioImportJobRoute;
class AudioImportRun;
class ImportRunMetrics;

// The app's one audio or video import: choosing a file, checking its type, reading its length, refusing files
// too large to send, and taking the audio out of a video. The run, the job it follows and the estimate are
// pieces of their own that reach the import through its context. Failures end in idle with a message; nothing
// throws.
class AppAudioImportNotifier : public AudioImportNotifier, public AudioImportContext
{
    Q_OBJECT
public:
    explicit AppAudioImportNotifier(AudioImportDependencies dependencies, QObject *parent = nullptr);
    ~AppAudioImportNotifier() override;

    QCoro::Task<void> loadFromSharedFile(QString path) override;
    QCoro::Task<void> pickFile() override;
    QCoro::Task<void> pickVideoFromPhotos() override;
    QCoro::Task<void> repick() override;
    void clearFile() override;
    void reset() override;
    bool willShrink(qint64 bytes, double seconds) const override;
    qint64 estimatedUploadBytes(qint64 bytes, double seconds) const override;
    bool videoImportEnabled() const override;
    void dispose() override;

    QCoro::Task<void> startImport(std::optional<QString> language, std::optional<QString> styleId,
                                  QString transcriptionMode = QStringLiteral("simple")) override;
    void cancelImport() override;
    bool canRetryImport() const override;
    QCoro::Task<void> retryImport() override;
    QCoro::Task<void> skipFailedChunk() override;
    QCoro::Task<void> resumeFromFailedChunk() override;
    QCoro::Task<void> pollActiveJob() override;
    QCoro::Task<bool> attachIfOrphanJobExists() override;

    bool holdsWakeLock() const { return m_wakelockOn; }
    const std::optional<QString> &extractedPath() const { return m_extractedPath; }

    bool isBusy() const { return m_busy; }
    // The job whose channel is open; empty when none is followed.
    const QString &followedJobId() const;
    const std::optional<double> &paceRatio() const;

private:
    // The import's context for its pieces.
    const AudioImportState &current() const override { return state(); }
    void change(const AudioImportChange &change) override;
    void replace(AudioImportState state) override { setState(std::move(state)); }
    void setWakelock(bool on) override;
    void track(const QString &event, QVariantMap params) override;
    QDateTime now() const override;
    void deleteExtractedAudio() override { deleteExtracted(m_extractedPath); }

    QCoro::Task<void> pick(PickKind kind);
    QCoro::Task<void> intake(QString path, QString name, qint64 size, std::optional<QString> pickerCopy);
    // Answers whether it settled the file; false when the file holds no picture and is taken as audio.
    QCoro::Task<bool> importVideo(QString path, QString name, qint64 size, std::optional<QString> pickerCopy);
    // The extraction ended while it was still the current one.
    void takeExtracted(const VideoExtractResult &result, qint64 sourceMb);
    void extractionFailed(const VideoExtractException &error, const QString &name, qint64 sourceMb);
    QCoro::Task<std::optional<double>> readLength(QString path);
    void reportVideoFailure(VideoExtractFailure failure, const QString &name, qint64 sourceMb,
                            std::optional<qint64> audioBytes);
    // Removes an extraction output, only when it lies directly in the private temporary folder.
    void deleteExtracted(const std::optional<QString> &path);
    AppConfig config() const;

    AudioImportDependencies m_dependencies;
    bool m_wakelockOn = false;
    bool m_lastPickFromPhotos = false;
    std::optional<QString> m_extractedPath;
    // Counts extractions and the clears that abandon them: a result belongs to the state only while it is the
    // count its extraction started with.
    quint64 m_extraction = 0;

    bool m_busy = false;
    bool m_retrying = false;
    std::optional<ImportRunArgs> m_lastImportArgs;
    QString m_transcriptionMode = QStringLiteral("simple");
    // The pieces, each reaching the ones before it: the run is destroyed first.
    std::unique_ptr<ImportRunMetrics> m_metrics;
    std::unique_ptr<AudioImportEstimate> m_estimate;
    std::unique_ptr<AudioImportJobRoute> m_route;
    std::unique_ptr<AudioImportRun> m_run;
};

} // namespace corvella
