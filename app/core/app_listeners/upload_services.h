#pragma once

#include "providers/provider_scope.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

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

// The audio import flow's entry for a file shared into the app. It reports its own failures (missing file,
// unsupported type, too large, unreadable duration) in the import state and never throws.
class AudioImportNotifier : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~AudioImportNotifier() override;

    virtual QCoro::Task<void> loadFromSharedFile(QString path) = 0;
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
