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

// Coroutines of their own rather than coroutine lambdas: a stored function and its captures may be gone before
// a call it started ends.
QCoro::Task<QList<UploadJob>> jobsFrom(QPointer<AudioUploadService> uploads, QString userId)
{
    if (!uploads)
        throw std::runtime_error("the upload service is gone");
    auto listing = uploads->jobsFor(std::move(userId));
    co_return co_await std::move(listing);
}

QCoro::Task<QList<LocalAudioEntry>> entriesFrom(QPointer<LocalAudioStore> store)
{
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

QCoro::Task<QList<QJsonObject>> rowsFrom(NotesRepository *notes, QStringList ids)
{
    auto asking = notes->audioStateFor(std::move(ids));
    co_return co_await std::move(asking);
}

QCoro::Task<> reconcileWith(QPointer<AudioUploadService> uploads)
{
    if (!uploads)
        co_return;
    auto reconciling = uploads->reconcileNow();
    co_await std::move(reconciling);
}

QCoro::Task<> retryWith(QPointer<VoiceMemoSaveManager> saves, QString noteId)
{
    if (!saves)
        co_return;
    auto retrying = saves->retryUpload(std::move(noteId));
    co_await std::move(retrying);
}

} // namespace

const Provider<UnsentRecordings> unsentRecordingsProvider{"unsentRecordingsProvider", [](ProviderScope &scope) {
    QPointer<AudioUploadService> uploads(&scope.read(audioUploadServiceProvider));
    QPointer<LocalAudioStore> store(&scope.read(localAudioStoreProvider));
    QPointer<VoiceMemoSaveManager> saves(&scope.read(voiceMemoSaveManagerProvider));
    QPointer<LocalCacheDb> cache(&scope.read(localCacheDbProvider));
    NotesRepository *notes = &scope.read(notesRepositoryProvider);

    UnsentRecordings::Hooks hooks;
    hooks.queuedJobs = [uploads](QString userId) { return jobsFrom(uploads, std::move(userId)); };
    hooks.localEntries = [store] { return entriesFrom(store); };
    hooks.saveStates = [saves] {
        return saves ? UnsentRecordings::SaveStates{saves->noteIds(), saves->states()} : UnsentRecordings::SaveStates{};
    };
    hooks.outboxPendingNoteIds = [cache](QString userId) { return outboxFrom(cache, std::move(userId)); };
    hooks.audioRows = [notes](QStringList ids) { return rowsFrom(notes, std::move(ids)); };
    hooks.reconcileUploads = [uploads] { return reconcileWith(uploads); };
    hooks.retryUpload = [saves](QString noteId) { return retryWith(saves, std::move(noteId)); };
    return std::make_unique<UnsentRecordings>(std::move(hooks));
}};

} // namespace corvella
