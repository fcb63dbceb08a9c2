#pragma once

#include "core/app_listeners/upload_services.h"

#include <QObject>
#include <QQmlEngine>

namespace corvella {

// An import that stays in the state it is given: the audio import sheet's previews and view tests show each
// state through it. Shrinking is on for it, at the configured defaults.
class SampleAudioImportNotifier : public AudioImportNotifier
{
    Q_OBJECT
public:
    using AudioImportNotifier::AudioImportNotifier;
    using AudioImportNotifier::setState;

    QCoro::Task<void> loadFromSharedFile(QString) override { co_return; }
    QCoro::Task<void> pickFile() override;
    QCoro::Task<void> pickVideoFromPhotos() override;
    QCoro::Task<void> repick() override;
    void clearFile() override;
    bool willShrink(qint64 bytes, double seconds) const override;
    bool videoImportEnabled() const override { return videoOn; }
    qint64 estimatedUploadBytes(qint64 bytes, double seconds) const override;
    QCoro::Task<void> startImport(std::optional<QString> language, std::optional<QString> styleId,
                                  QString transcriptionMode) override;
    void cancelImport() override;
    bool canRetryImport() const override { return retryable; }
    QCoro::Task<void> retryImport() override;
    QCoro::Task<void> skipFailedChunk() override;
    QCoro::Task<void> resumeFromFailedChunk() override;

    // What the view asked for, newest last: "pickFile", "pickVideo", "repick", "clearFile", "start", "cancel",
    // "retry", "skip", "resume".
    QStringList calls;
    bool videoOn = true;
    bool retryable = false;
};

} // namespace corvella
