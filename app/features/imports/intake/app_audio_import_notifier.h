#pragma once

#include "core/app_listeners/upload_services.h"
#include "core/services/app_config.h"
#include "features/audio/video/video_audio_extractor.h"
#include "features/imports/intake/file_picker.h"

#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace corvella {

// What the import reaches outside itself; the app's providers fill it in, tests give fakes.
struct AudioImportHooks
{
    std::function<AppConfig()> config;
    std::shared_ptr<FilePicker> picker;
    // A file's length in seconds from the media player; none when it gives none within its time.
    std::function<QCoro::Task<std::optional<double>>(QString path)> playerLength;
    // A file's length in seconds from FFprobe; none when it gives none within its time.
    std::function<QCoro::Task<std::optional<double>>(QString path)> probeLength;
    // The video steps: the extractor's own operations.
    std::function<QCoro::Task<std::optional<VideoProbe>>(VideoSource source)> probeVideo;
    std::function<QCoro::Task<VideoExtractResult>(VideoSource source, VideoExtractPlan plan, int limitMiB,
                                                  VideoAudioExtractor::Progress onProgress)>
        extract;
    std::function<void()> cancelExtraction;
    std::function<void()> sweepOldOutputs;
    std::function<void(QString path)> deletePickerCopies;
    // The app's private temporary folder, where extraction outputs live.
    std::function<QString()> temporaryFolder;
    // Whether a running extraction was cut short by the app quitting or being suspended.
    std::function<bool()> extractionCutShort;
    // Takes or lets go of the wake lock; may throw.
    std::function<void(bool on)> setWakeLock;
    std::function<void(QString event, QVariantMap params)> track;
};

// The app's one audio or video import: choosing a file, checking its type, reading its length, refusing files
// too large to send, and taking the audio out of a video. Failures end in idle with a message; nothing throws.
class AppAudioImportNotifier : public AudioImportNotifier
{
    Q_OBJECT
public:
    explicit AppAudioImportNotifier(AudioImportHooks hooks, QObject *parent = nullptr);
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

    bool holdsWakeLock() const { return m_wakelockOn; }
    const std::optional<QString> &extractedPath() const { return m_extractedPath; }

private:
    QCoro::Task<void> pick(PickKind kind);
    QCoro::Task<void> intake(QString path, QString name, qint64 size, std::optional<QString> pickerCopy);
    // Answers whether it settled the file; false when the file holds no picture and is taken as audio.
    QCoro::Task<bool> importVideo(QString path, QString name, qint64 size, std::optional<QString> pickerCopy);
    QCoro::Task<std::optional<double>> readLength(QString path);
    void reportVideoFailure(VideoExtractFailure failure, const QString &name, qint64 sourceMb,
                            std::optional<qint64> audioBytes);
    // Removes an extraction output, only when it lies directly in the private temporary folder.
    void deleteExtracted(const std::optional<QString> &path);
    void setWakelock(bool on);
    void change(const AudioImportChange &change);
    void track(const QString &event, QVariantMap params);
    AppConfig config() const;

    AudioImportHooks m_hooks;
    bool m_wakelockOn = false;
    bool m_lastPickFromPhotos = false;
    std::optional<QString> m_extractedPath;
    // Counts extractions and the clears that abandon them: a result belongs to the state only while it is the
    // count its extraction started with.
    quint64 m_extraction = 0;
};

} // namespace corvella
