#pragma once

#include "domain/audio/save/voice_memo_save_state.h"
#include "domain/audio/store/local_audio_entry.h"
#include "domain/audio/upload_queue/upload_job.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QStringList>

#include <QCoroTask>

namespace corvella {

// The save states of this run's recordings.
struct RecordingSaveStates
{
    // In the order their first state was published.
    QStringList order;
    QHash<QString, VoiceMemoSaveState> states;
};

// Where the answer to "which recordings are unsent" comes from: the upload queue, the local audio store, the
// saves of this run, the offline outbox and the backend.
class UnsentSources
{
public:
    virtual ~UnsentSources() = default;

    // The user's upload jobs, newest first.
    virtual QCoro::Task<QList<UploadJob>> queuedJobs(QString userId) = 0;
    virtual QCoro::Task<QList<LocalAudioEntry>> localEntries() = 0;
    virtual RecordingSaveStates saveStates() const = 0;
    // Note ids whose operations still wait in the offline outbox.
    virtual QCoro::Task<QSet<QString>> outboxPendingNoteIds(QString userId) = 0;
    // The backend's audio columns of those notes (rows with "id"); throws when it cannot be asked.
    virtual QCoro::Task<QList<QJsonObject>> audioRows(QStringList noteIds) = 0;
};

// How unsent recordings are pushed up: the background uploads moved on, then a foreground retry per note.
class UnsentSending
{
public:
    virtual ~UnsentSending() = default;

    virtual QCoro::Task<> reconcileUploads() = 0;
    virtual QCoro::Task<> retryUpload(QString noteId) = 0;
};

} // namespace corvella
