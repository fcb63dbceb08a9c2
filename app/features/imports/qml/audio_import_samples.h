#pragma once

#include "core/app_listeners/upload_services.h"

#include <QObject>
#include <QQmlEngine>

namespace corvella {

class AudioImportContentModel;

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
    qint64 estimatedUploadBytes(qint64 bytes, double seconds) const override;

    // What the view asked for, newest last: "pickFile", "pickVideo", "repick", "clearFile".
    QStringList calls;
};

// The sample states of the audio import sheet, by name: idle, picking, validating, ready, fromVideo, shrinking,
// extracting, extractingStarted, bigVideo, tooLarge, videoFailed.
class AudioImportSamples : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE corvella::AudioImportNotifier *notifier(const QString &name, QObject *owner);
    // What the sample's view asked of it so far.
    Q_INVOKABLE QStringList calls(corvella::AudioImportNotifier *notifier) const;
    // Makes the content read a configuration with video import on or off instead of the app's.
    Q_INVOKABLE void useVideoImport(corvella::AudioImportContentModel *model, bool on) const;
};

} // namespace corvella
