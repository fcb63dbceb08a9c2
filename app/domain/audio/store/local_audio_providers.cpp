#include "domain/audio/store/local_audio_providers.h"

#include "app_folders/app_folders.h"
#include "core/services/app_config_service.h"
#include "core/sign_out/sign_out_hooks.h"
#include "domain/audio/upload_queue/upload_queue.h"
#include "domain/audio/waveform/waveform_cache.h"
#include "domain/audio/waveform/waveform_providers.h"

#include <QPointer>

namespace corvella {

namespace {

class StoreAccess : public LocalAudioStoreAccess
{
public:
    explicit StoreAccess(LocalAudioStore &store) : m_store(&store) {}
    QCoro::Task<> clearAll() override
    {
        if (m_store)
            co_await m_store->clearAll();
    }
    QCoro::Task<qint64> totalBytes() override
    {
        if (!m_store)
            co_return 0;
        co_return co_await m_store->totalBytes();
    }

private:
    QPointer<LocalAudioStore> m_store;
};

} // namespace

QCoro::Task<QSet<QString>> queuedUploadNoteIds(UploadQueue &queue)
{
    QSet<QString> ids;
    for (const UploadJob &job : co_await queue.all())
        ids.insert(job.noteId);
    co_return ids;
}

const Provider<LocalAudioStore> localAudioStoreProvider{"localAudioStoreProvider", [](ProviderScope &scope) {
    UploadQueue &queue = scope.read(uploadQueueProvider);
    NotYetUploadedNotes &notYetUploaded = scope.read(notYetUploadedNotesProvider);
    AppConfigService &config = scope.read(appConfigServiceProvider);
    LocalAudioStore::Hooks hooks;
    hooks.queuedUploadNoteIds = [queue = QPointer<UploadQueue>(&queue)]() -> QCoro::Task<QSet<QString>> {
        if (!queue)
            throw LocalAudioStoreError("the upload queue is gone");
        co_return co_await queuedUploadNoteIds(*queue);
    };
    hooks.notYetUploadedNoteIds = [notYetUploaded = QPointer<NotYetUploadedNotes>(&notYetUploaded)] {
        return notYetUploaded ? notYetUploaded->ids() : QSet<QString>();
    };
    hooks.uploadAudioKbps = [config = QPointer<AppConfigService>(&config)] {
        return config ? config->current().uploadAudioKbps : AppConfig::kDefaultBitRate;
    };
    // A recording deleted or replaced takes its waveform peaks with it, so a later recording of the note never
    // shows the old audio's shape.
    hooks.invalidateWaveform = [waveforms = QPointer<WaveformCache>(&scope.read(waveformCacheProvider))](
                                   QString noteId) -> QCoro::Task<> {
        if (waveforms)
            waveforms->invalidate(noteId);
        co_return;
    };
    return std::make_unique<LocalAudioStore>(AppFolders::standard().documentsFolder(), std::move(hooks));
}};

const Provider<RequestCounter> localAudioRevisionProvider{"localAudioRevisionProvider",
    [](ProviderScope &) { return std::make_unique<RequestCounter>(); }};

const ProviderFamily<LocalAudioEntryRead, QString> localAudioEntryProvider{"localAudioEntryProvider",
    [](ProviderScope &scope, const QString &noteId) {
        LocalAudioStore &store = scope.read(localAudioStoreProvider);
        return std::make_unique<LocalAudioEntryRead>(scope.read(localAudioRevisionProvider),
            [store = QPointer<LocalAudioStore>(&store), noteId]() -> QCoro::Task<std::optional<LocalAudioEntry>> {
                if (!store)
                    co_return std::nullopt;
                co_return co_await store->get(noteId);
            });
    },
    ProviderLifetime::autoDispose};

const Provider<NotYetUploadedNotes> notYetUploadedNotesProvider{"notYetUploadedNotesProvider",
    [](ProviderScope &) { return std::make_unique<NotYetUploadedNotes>(); }};

void installLocalAudioStoreAccess(ProviderScope &scope)
{
    scope.overrideWith(localAudioStoreAccessProvider, [](ProviderScope &s) -> std::unique_ptr<LocalAudioStoreAccess> {
        return std::make_unique<StoreAccess>(s.read(localAudioStoreProvider));
    });
}

} // namespace corvella
