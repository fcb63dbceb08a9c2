#pragma once

#include "core/app_listeners/upload_services.h"
#include "features/imports/qml/sample_audio_import_notifier.h"

#include <QObject>
#include <QQmlEngine>

namespace corvella {

// The sample states of the audio import sheet, by name: idle, picking, validating, ready, fromVideo, shrinking,
// extracting, extractingStarted, bigVideo, tooLarge, videoFailed; and of a run: uploading, transcribing (a job in
// parts under way), stoppedPartway, failed (can be sent again), failedAtStartup (no file to send again).
class AudioImportSamples : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // With video import on or off, owned by `owner`.
    Q_INVOKABLE corvella::AudioImportNotifier *notifier(const QString &name, bool videoOn, QObject *owner);
    // What the sample's view asked of it so far.
    Q_INVOKABLE QStringList calls(corvella::AudioImportNotifier *notifier) const;
};

} // namespace corvella
