#pragma once

#include "core/models/audio_import_state.h"
#include "providers/provider_scope.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

namespace corvella {

// The background upload queue of recordings, as the app-wide listener drives it. The upload service
// implements it; until then nothing is queued and every call does nothing.
class BackgroundUploadService : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~BackgroundUploadService() override;

    // Starts the service; its first reconcile comes from here. False when it could not start.
    virtual QCoro::Task<bool> init() = 0;
    // Moves the queue on. Safe at any rate: a call while one runs does nothing. Does nothing signed out.
    virtual void reconcile() = 0;
};

class IdleBackgroundUploadService : public BackgroundUploadService
{
    Q_OBJECT
public:
    using BackgroundUploadService::BackgroundUploadService;
    QCoro::Task<bool> init() override { co_return true; }
    void reconcile() override {}
};

// The self-healing pass over notes whose cloud audio is missing. A call while a pass runs does nothing.
class AudioSelfHeal : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~AudioSelfHeal() override;

    virtual void run(bool force = false) = 0;
};

class IdleAudioSelfHeal : public AudioSelfHeal
{
    Q_OBJECT
public:
    using AudioSelfHeal::AudioSelfHeal;
    void run(bool) override {}
};

// The app's one audio or video import, from the chosen file until the note exists; its state is what the import
// sheet, the recording panel, the shell's live progress and the note screen show. Operations report their own
// failures in the state and never throw. This base does nothing: the imports feature installs the real one.
class AudioImportNotifier : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~AudioImportNotifier() override;

    const AudioImportState &state() const { return m_state; }

    // A file shared into the app or opened with it; ignored while an upload or the server's processing runs.
    virtual QCoro::Task<void> loadFromSharedFile(QString path) = 0;
    // Opens the file picker and takes the chosen file in.
    virtual QCoro::Task<void> pickFile() { co_return; }
    // Opens the picker limited to videos and takes the chosen video in.
    virtual QCoro::Task<void> pickVideoFromPhotos() { co_return; }
    // Picks again with the picker of the last pick.
    virtual QCoro::Task<void> repick() { co_return; }
    // Forgets the chosen file; stops taking the audio out of a video.
    virtual void clearFile() {}
    // Abandons everything and returns to the initial state.
    virtual void reset() {}
    // Whether the run would make a file of this size and length smaller before the upload.
    virtual bool willShrink(qint64 bytes, double seconds) const
    {
        Q_UNUSED(bytes)
        Q_UNUSED(seconds)
        return false;
    }
    // The bytes the upload of such a file is expected to take.
    virtual qint64 estimatedUploadBytes(qint64 bytes, double seconds) const
    {
        Q_UNUSED(seconds)
        return bytes;
    }
    // Whether video files are taken (the remote configuration's switch, read now).
    virtual bool videoImportEnabled() const { return false; }
    // Lets go of what the import holds beyond its state (the wake lock).
    virtual void dispose() {}

    // Turns the chosen file into a note: inline or through storage, then following the server's job. Does
    // nothing unless a file is ready and no run is busy; returns once the request is answered.
    virtual QCoro::Task<void> startImport(std::optional<QString> language, std::optional<QString> styleId,
                                          QString transcriptionMode = QStringLiteral("simple"))
    {
        Q_UNUSED(language)
        Q_UNUSED(styleId)
        Q_UNUSED(transcriptionMode)
        co_return;
    }
    // Stops whatever runs, cancels the server job and returns to the initial state.
    virtual void cancelImport() {}
    // A failed import whose file and arguments are still known, with nothing else running.
    virtual bool canRetryImport() const { return false; }
    // Follows the job again when the server still runs it, else starts the same import anew.
    virtual QCoro::Task<void> retryImport() { co_return; }
    // A job in parts that stopped part-way: leave the failed part out and go on, or go on from it.
    virtual QCoro::Task<void> skipFailedChunk() { co_return; }
    virtual QCoro::Task<void> resumeFromFailedChunk() { co_return; }
    // Reads the followed job once and applies it (the app returned to the foreground).
    virtual QCoro::Task<void> pollActiveJob() { co_return; }
    // At start-up: shows or follows a recent import job of the user.
    virtual QCoro::Task<bool> attachIfOrphanJobExists() { co_return false; }

signals:
    void stateChanged();

protected:
    void setState(AudioImportState state);

private:
    AudioImportState m_state;
};

class IdleAudioImportNotifier : public AudioImportNotifier
{
    Q_OBJECT
public:
    using AudioImportNotifier::AudioImportNotifier;
    QCoro::Task<void> loadFromSharedFile(QString) override { co_return; }
};

// A boolean flag; a change of openImportTriggerProvider to true makes the shell open the audio import panel.
class FlagNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool value READ value WRITE set NOTIFY valueChanged)
public:
    using QObject::QObject;

    bool value() const { return m_value; }
    void set(bool value);

signals:
    void valueChanged();

private:
    bool m_value = false;
};

extern const Provider<BackgroundUploadService> backgroundUploadServiceProvider;
extern const Provider<AudioSelfHeal> audioSelfHealProvider;
extern const Provider<AudioImportNotifier> audioImportProvider;
extern const Provider<FlagNotifier> openImportTriggerProvider;

} // namespace corvella
