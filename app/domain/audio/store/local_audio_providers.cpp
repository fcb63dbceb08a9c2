/*
 * Connects the recordings store to the rest of the app through providers. The store gets an
 * adapter that answers its questions about queued uploads, unsent notes, bit rate, time and
 * waveforms, and the sign-out code gets a second adapter that forwards to the store. Both adapters
 * hold their targets through QPointer, so a target destroyed earlier reads as null and is checked
 * before use. A revision counter feeds the per-note reads, which ask the store again through get.
 */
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

// Forwards sign-out requests to the store. Once the store is gone, clearing does nothing and the
// size is 0, so sign-out is not stopped by it.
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

// The app's upload queue, unsent notes, configuration and waveforms, while each of them is there.
class AppAudioSurroundings final : public LocalAudioSurroundings
{
public:
    AppAudioSurroundings(UploadQueue &queue, NotYetUploadedNotes &notYetUploaded, AppConfigService &config,
                         WaveformCache &waveforms)
        : m_queue(&queue)
        , m_notYetUploaded(&notYetUploaded)
        , m_config(&config)
        , m_waveforms(&waveforms)
    {
    }

    // Passes the pointer by value to a static coroutine, whose frame then keeps its own copy and
    // does not depend on this object while it waits.
    QCoro::Task<QSet<QString>> queuedUploadNoteIds() override { return queuedIn(m_queue); }
    QSet<QString> notYetUploadedNoteIds() const override
    {
        return m_notYetUploaded ? m_notYetUploaded->ids() : QSet<QString>();
    }
    // A recording deleted or replaced takes its waveform peaks with it, so a later recording of the note never
    // shows the old audio's shape.
    QCoro::Task<> invalidateWaveform(QString noteId) override
    {
        if (m_waveforms)
            m_waveforms->invalidate(noteId);
        co_return;
    }
    int uploadAudioKbps() const override
    {
        // Without the configuration the default bit rate stands in, so the caller still gets a
        // number to judge file sizes with.
        return m_config ? m_config->current().uploadAudioKbps : AppConfig::kDefaultBitRate;
    }
    Timestamp now() const override { return Timestamp::now().toLocal(); }

private:
    static QCoro::Task<QSet<QString>> queuedIn(QPointer<UploadQueue> queue)
    {
        // Throws instead of returning an empty set: eviction takes a failure as a reason to delete
        // nothing, while an empty set would say that no recording is waiting for upload.
        if (!queue)
            throw LocalAudioStoreError("the upload queue is gone");
        // The qualified name is needed, since the plain one would find the member function of the
        // same name first.
        co_return co_await corvella::queuedUploadNoteIds(*queue);
    }

    QPointer<UploadQueue> m_queue;
    QPointer<NotYetUploadedNotes> m_notYetUploaded;
    QPointer<AppConfigService> m_config;
    QPointer<WaveformCache> m_waveforms;
};

} // namespace

QCoro::Task<QSet<QString>> queuedUploadNoteIds(UploadQueue &queue)
{
    QSet<QString> ids;
    // The set folds several jobs of one note into a single id.
    for (const UploadJob &job : co_await queue.all())
        ids.insert(job.noteId);
    co_return ids;
}

const Provider<LocalAudioStore> localAudioStoreProvider{"localAudioStoreProvider", [](ProviderScope &scope) {
    UploadQueue &queue = scope.read(uploadQueueProvider);
    NotYetUploadedNotes &notYetUploaded = scope.read(notYetUploadedNotesProvider);
    AppConfigService &config = scope.read(appConfigServiceProvider);
    // The store owns its surroundings, but these hold the queue, notes, configuration and waveform
    // cache without owning them.
    return std::make_unique<LocalAudioStore>(
        AppFolders::standard().documentsFolder(),
        std::make_unique<AppAudioSurroundings>(queue, notYetUploaded, config, scope.read(waveformCacheProvider)));
}};

const Provider<RequestCounter> localAudioRevisionProvider{"localAudioRevisionProvider",
    [](ProviderScope &) { return std::make_unique<RequestCounter>(); }};

const ProviderFamily<LocalAudioEntryRead, QString> localAudioEntryProvider{"localAudioEntryProvider",
    [](ProviderScope &scope, const QString &noteId) {
        LocalAudioStore &store = scope.read(localAudioStoreProvider);
        // The reader captures a guarded pointer and its own copy of the id, because it can run
        // again long after this factory has returned. Reading through get also means that an entry
        // whose file has vanished is dropped from the index and reported as none.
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
    // The store is read inside the factory, from the scope passed to it, and not while the
    // override is being installed.
    scope.overrideWith(localAudioStoreAccessProvider, [](ProviderScope &s) -> std::unique_ptr<LocalAudioStoreAccess> {
        return std::make_unique<StoreAccess>(s.read(localAudioStoreProvider));
    });
}

} // namespace corvella
