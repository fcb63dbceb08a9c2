/*
 * Connects UnsentRecordings to the app's services through two adapters, one that reads and one
 * that sends. Their asynchronous methods pass a pointer to a free coroutine, which tests a guarded
 * one before use. When a service is gone, reading the queue or the local store throws, while save
 * states and the outbox read as empty and sending does nothing.
 */
#include "domain/audio/unsent/unsent_recordings_providers.h"

#include "core/db/local_cache_db.h"
#include "domain/audio/background_upload/background_upload_providers.h"
#include "domain/audio/save/voice_memo_save_providers.h"
#include "domain/audio/store/local_audio_providers.h"
#include "domain/notes/data/notes_repository.h"
#include "providers/provider_scope.h"

#include <QPointer>

#include <stdexcept>

namespace corvella {

namespace {

// Coroutines of their own rather than members of the adapters below: an adapter may be gone before a call it
// started ends.
QCoro::Task<QList<UploadJob>> jobsFrom(QPointer<AudioUploadService> uploads, QString userId)
{
    // An empty list would read as "no uploads queued" and could lead to a certain but wrong
    // answer. The throw ends in the catch of check(), which reports the answer as uncertain.
    if (!uploads)
        throw std::runtime_error("the upload service is gone");
    auto listing = uploads->jobsFor(std::move(userId));
    co_return co_await std::move(listing);
}

QCoro::Task<QList<LocalAudioEntry>> entriesFrom(QPointer<LocalAudioStore> store)
{
    // Throws for the same reason: an empty list would hide recordings that exist only on this
    // device.
    if (!store)
        throw std::runtime_error("the local audio store is gone");
    auto listing = store->entries();
    co_return co_await std::move(listing);
}

QCoro::Task<QSet<QString>> outboxFrom(QPointer<LocalCacheDb> cache, QString userId)
{
    if (!cache)
        co_return QSet<QString>();
    auto reading = cache->outbox().pendingNoteIds(std::move(userId));
    co_return co_await std::move(reading);
}

// The repository comes as a plain pointer with no test for its end, so it has to outlive the call.
QCoro::Task<QList<QJsonObject>> rowsFrom(NotesRepository *notes, QStringList ids)
{
    auto asking = notes->audioStateFor(std::move(ids));
    co_return co_await std::move(asking);
}

QCoro::Task<> reconcileWith(QPointer<AudioUploadService> uploads)
{
    // Returning quietly is enough here: sendAllNow() lists the queue next, and that throws when
    // the same service is gone.
    if (!uploads)
        co_return;
    auto reconciling = uploads->reconcileNow();
    co_await std::move(reconciling);
}

QCoro::Task<> retryWith(QPointer<VoiceMemoSaveManager> saves, QString noteId)
{
    // Ends normally, so the loop in sendAllNow() simply moves on to its next note.
    if (!saves)
        co_return;
    auto retrying = saves->retryUpload(std::move(noteId));
    co_await std::move(retrying);
}

// The app's upload queue, local audio store, saves, outbox and notes table.
class AppUnsentSources : public UnsentSources
{
public:
    AppUnsentSources(AudioUploadService &uploads, LocalAudioStore &store, VoiceMemoSaveManager &saves, LocalCacheDb &cache,
                     NotesRepository &notes)
        : m_uploads(&uploads)
        , m_store(&store)
        , m_saves(&saves)
        , m_cache(&cache)
        , m_notes(notes)
    {
    }
    // The guarded pointer is copied into the coroutine's parameter, so the call no longer depends
    // on this adapter once it has started.
    QCoro::Task<QList<UploadJob>> queuedJobs(QString userId) override { return jobsFrom(m_uploads, std::move(userId)); }
    QCoro::Task<QList<LocalAudioEntry>> localEntries() override { return entriesFrom(m_store); }
    RecordingSaveStates saveStates() const override
    {
        // Order and states are taken in one call with no wait between them, so they describe the
        // same moment. Without a manager both are empty, and no note counts as having a save.
        return m_saves ? RecordingSaveStates{m_saves->noteIds(), m_saves->states()} : RecordingSaveStates{};
    }
    QCoro::Task<QSet<QString>> outboxPendingNoteIds(QString userId) override
    {
        return outboxFrom(m_cache, std::move(userId));
    }
    QCoro::Task<QList<QJsonObject>> audioRows(QStringList noteIds) override { return rowsFrom(&m_notes, std::move(noteIds)); }

private:
    // Guarded pointers, because the adapter does not own these services; each turns null when its
    // object is destroyed.
    QPointer<AudioUploadService> m_uploads;
    QPointer<LocalAudioStore> m_store;
    QPointer<VoiceMemoSaveManager> m_saves;
    QPointer<LocalCacheDb> m_cache;
    NotesRepository &m_notes;
};

// The background uploads and the save manager's foreground retry.
class AppUnsentSending : public UnsentSending
{
public:
    AppUnsentSending(AudioUploadService &uploads, VoiceMemoSaveManager &saves)
        : m_uploads(&uploads)
        , m_saves(&saves)
    {
    }
    QCoro::Task<> reconcileUploads() override { return reconcileWith(m_uploads); }
    QCoro::Task<> retryUpload(QString noteId) override { return retryWith(m_saves, std::move(noteId)); }

private:
    QPointer<AudioUploadService> m_uploads;
    QPointer<VoiceMemoSaveManager> m_saves;
};

} // namespace

// UnsentRecordings owns both adapters but none of the services behind them. Both adapters get the
// same upload service and save manager, so what check() reads is what sendAll() then acts on.
const Provider<UnsentRecordings> unsentRecordingsProvider{"unsentRecordingsProvider", [](ProviderScope &scope) {
    AudioUploadService &uploads = scope.read(audioUploadServiceProvider);
    LocalAudioStore &store = scope.read(localAudioStoreProvider);
    VoiceMemoSaveManager &saves = scope.read(voiceMemoSaveManagerProvider);
    LocalCacheDb &cache = scope.read(localCacheDbProvider);
    NotesRepository &notes = scope.read(notesRepositoryProvider);
    return std::make_unique<UnsentRecordings>(std::make_unique<AppUnsentSources>(uploads, store, saves, cache, notes),
                                              std::make_unique<AppUnsentSending>(uploads, saves));
}};

} // namespace corvella
