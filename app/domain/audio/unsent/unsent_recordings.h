#pragma once

#include "domain/audio/save/voice_memo_save_state.h"
#include "domain/audio/store/local_audio_entry.h"
#include "domain/audio/upload_queue/upload_job.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <QCoroTask>

#include <functional>

namespace corvella {

// The answer to "which recordings of this device are not yet in the cloud": certain when the backend was
// asked; otherwise only the notes that are surely unsent.
struct UnsentCheck
{
    bool certain = false;
    QStringList ids;

    bool operator==(const UnsentCheck &) const = default;
};

// Signing out wipes this device's recordings; before that the account screen asks which of them are unsent,
// warns, and may push them up first with sendAll(). Neither call throws: failures are logged under "[Unsent]".
class UnsentRecordings : public QObject
{
    Q_OBJECT
public:
    struct SaveStates
    {
        // In the order their first state was published.
        QStringList order;
        QHash<QString, VoiceMemoSaveState> states;
    };

    struct Hooks
    {
        // The user's upload jobs, newest first.
        std::function<QCoro::Task<QList<UploadJob>>(QString userId)> queuedJobs;
        std::function<QCoro::Task<QList<LocalAudioEntry>>()> localEntries;
        std::function<SaveStates()> saveStates;
        // Note ids whose operations still wait in the offline outbox.
        std::function<QCoro::Task<QSet<QString>>(QString userId)> outboxPendingNoteIds;
        // The backend's audio columns of those notes (rows with "id"); throws when it cannot be asked.
        std::function<QCoro::Task<QList<QJsonObject>>(QStringList noteIds)> audioRows;
        std::function<QCoro::Task<>()> reconcileUploads;
        std::function<QCoro::Task<>(QString noteId)> retryUpload;
        std::function<Timestamp()> now;
    };

    explicit UnsentRecordings(Hooks hooks, QObject *parent = nullptr);

    QCoro::Task<UnsentCheck> check(QString userId);
    // Uploads every unsent recording in the foreground, one after another, leaving those that a queued job or a
    // running save will finish; nothing when the answer is not certain. A call while one runs returns at once.
    QCoro::Task<> sendAll(QString userId, bool reconcile = false);

private:
    QCoro::Task<> sendAllNow(QString userId, bool reconcile);

    Hooks m_hooks;
    bool m_sending = false;
};

} // namespace corvella
