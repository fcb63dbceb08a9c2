/*
 * Connects the save manager to the app's services and gives it a last chance to queue uploads at
 * quit. Two adapters implement the manager's recording and upload interfaces by forwarding to the
 * enhance, store, upload and voice-memo services. The provider builds the manager on them, feeds
 * it the upload outcomes and passes the notes that are only on this device to the local audio side
 * after each state change. handOffSavesAtQuit() runs the manager's beforeQuit() on a nested event
 * loop with a time limit.
 */
#include "domain/audio/save/voice_memo_save_providers.h"
#include "core/network/is_online_notifier.h"

#include "core/network/connectivity_providers.h"
#include "core/services/app_config_service.h"
#include "core/sync/offline_writer.h"
#include "domain/audio/background_upload/background_upload_providers.h"
#include "domain/audio/enhance/audio_enhance_providers.h"
#include "domain/audio/store/local_audio_providers.h"
#include "domain/audio/voice_memo/voice_memo_service.h"
#include "core/errors/error_helpers.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

namespace corvella {

namespace {

// The playback copies of the enhance service, the local audio store and the configured bit rate.
class AppSaveRecordings : public SaveRecordings
{
public:
    // The enhance service is kept as a plain reference and must outlive this adapter. The other
    // three sit behind guarded pointers, and each use has an answer for when its object is gone.
    AppSaveRecordings(AudioEnhanceService &enhance, LocalAudioStore &store, AppConfigService &config,
                      RequestCounter &revision)
        : m_enhance(enhance)
        , m_store(&store)
        , m_config(&config)
        , m_revision(&revision)
    {
    }
    QCoro::Task<std::optional<QString>> makePlaybackCopy(QString rawPath, Progress onProgress, double seconds) override
    {
        return m_enhance.enhanceForPlayback(std::move(rawPath), std::move(onProgress), seconds);
    }
    QCoro::Task<std::optional<LocalAudioEntry>> localEntry(QString noteId) override
    {
        return entryFrom(m_store, std::move(noteId));
    }
    int uploadAudioKbps() const override
    {
        // Decides in retryUpload() whether an existing playback copy counts as complete, so a
        // value is needed even without the config service.
        return m_config ? m_config->current().uploadAudioKbps : AppConfig::kDefaultBitRate;
    }
    void localAudioChanged() override
    {
        // The counter is the one from localAudioRevisionProvider; bumping it is how readers of the
        // local audio learn of a new copy.
        if (m_revision)
            m_revision->bump();
    }

private:
    // A coroutine of its own: the adapter may be gone before a call it started ends.
    static QCoro::Task<std::optional<LocalAudioEntry>> entryFrom(QPointer<LocalAudioStore> store, QString noteId)
    {
        // No store reads as no recording: retryUpload() then stops and beforeQuit() passes over
        // the note.
        if (!store)
            co_return std::nullopt;
        auto reading = store->get(std::move(noteId));
        co_return co_await std::move(reading);
    }

    AudioEnhanceService &m_enhance;
    QPointer<LocalAudioStore> m_store;
    QPointer<AppConfigService> m_config;
    QPointer<RequestCounter> m_revision;
};

// The background uploads, the foreground upload of the voice-memo service, the session and the connection.
class AppSaveUploads : public SaveUploads
{
public:
    AppSaveUploads(AudioUploadService &uploads, VoiceMemoService &voiceMemos, OfflineWriter &writer,
                   IsOnlineNotifier &online)
        : m_uploads(&uploads)
        , m_voiceMemos(voiceMemos)
        , m_writer(&writer)
        , m_online(&online)
    {
    }
    std::optional<QString> signedInUserId() const override
    {
        // A writer that is gone counts as signed out, which leaves the note notUploaded instead of
        // queueing a job without an owner.
        return m_writer ? m_writer->signedInUserId() : std::nullopt;
    }
    // Without a notifier the connection is taken as present, so a queued note stays at uploading
    // until its outcome arrives.
    bool isOnline() const override { return m_online ? m_online->isOnline() : true; }
    QCoro::Task<> enqueueUpload(QString noteId, QString userId, QString path, double seconds, bool isMp3) override
    {
        return enqueueWith(m_uploads, std::move(noteId), std::move(userId), std::move(path), seconds, isMp3);
    }
    QCoro::Task<> cancelUpload(QString noteId) override { return cancelWith(m_uploads, std::move(noteId)); }
    QCoro::Task<bool> uploadNow(QByteArray bytes, QString noteId, double seconds, bool isMp3) override
    {
        return m_voiceMemos.markNoteAsVoiceMemo(std::move(bytes), std::move(noteId), seconds, isMp3);
    }

private:
    // Coroutines of their own: the adapter may be gone before a call it started ends.
    static QCoro::Task<> enqueueWith(QPointer<AudioUploadService> uploads, QString noteId, QString userId, QString path,
                                     double seconds, bool isMp3)
    {
        // Thrown rather than ignored, because a silent return would look like a stored job.
        // start() turns it into notUploaded; beforeQuit() passes it on to its caller.
        if (!uploads)
            throw std::runtime_error("the upload service is gone");
        auto enqueueing = uploads->enqueueVoiceMemoUpload(std::move(noteId), std::move(userId), std::move(path), seconds, isMp3);
        co_await std::move(enqueueing);
    }
    static QCoro::Task<> cancelWith(QPointer<AudioUploadService> uploads, QString noteId)
    {
        // A retry must not go on to its foreground upload unless the background one has been
        // stopped, so this ends retryUpload() with an error.
        if (!uploads)
            throw std::runtime_error("the upload service is gone");
        auto cancelling = uploads->cancel(std::move(noteId));
        co_await std::move(cancelling);
    }

    QPointer<AudioUploadService> m_uploads;
    // A plain reference, so the voice-memo service must outlive this adapter.
    VoiceMemoService &m_voiceMemos;
    QPointer<OfflineWriter> m_writer;
    QPointer<IsOnlineNotifier> m_online;
};

// Ends the caller's loop as soon as the hand-off is over. A failure is logged and ends it too, so
// an error does not use up the whole time limit. The loop is a local of the caller and may be gone
// when the limit came first, hence the guarded pointer.
QCoro::Task<> handOffThenQuit(QCoro::Task<> handOff, QPointer<QEventLoop> loop)
{
    try {
        co_await std::move(handOff);
    } catch (...) {
        logLine(QStringLiteral("VoiceMemoSave"), QStringLiteral("quit hand-off failed: ") + safeErrorText(std::current_exception()));
    }
    if (loop)
        loop->quit();
}

// Picks the notes whose save ended without reaching the cloud. With one note uploaded, one
// notUploaded, one failed and one cleaning, the set holds the second and third.
QSet<QString> savedOnlyHere(const VoiceMemoSaveManager &manager)
{
    QSet<QString> ids;
    const QHash<QString, VoiceMemoSaveState> states = manager.states();
    for (auto it = states.constBegin(); it != states.constEnd(); ++it) {
        if (it->step == VoiceMemoSaveStep::notUploaded || it->step == VoiceMemoSaveStep::failed)
            ids.insert(it.key());
    }
    return ids;
}

} // namespace

const Provider<VoiceMemoSaveManager> voiceMemoSaveManagerProvider{"voiceMemoSaveManagerProvider", [](ProviderScope &scope) {
    AudioEnhanceService &enhance = scope.read(audioEnhanceServiceProvider);
    VoiceMemoService &voiceMemos = scope.read(voiceMemoServiceProvider);
    LocalAudioStore &store = scope.read(localAudioStoreProvider);
    QPointer<AudioUploadService> uploads(&scope.read(audioUploadServiceProvider));
    AppConfigService &config = scope.read(appConfigServiceProvider);
    RequestCounter &revision = scope.read(localAudioRevisionProvider);
    OfflineWriter &writer = scope.read(offlineWriterProvider);
    IsOnlineNotifier &online = scope.read(isOnlineProvider);
    QPointer<NotYetUploadedNotes> notYetUploaded(&scope.read(notYetUploadedNotesProvider));

    auto manager = std::make_unique<VoiceMemoSaveManager>(
        std::make_unique<AppSaveRecordings>(enhance, store, config, revision),
        std::make_unique<AppSaveUploads>(*uploads, voiceMemos, writer, online));
    // The address stays valid after the unique_ptr is returned, since only ownership moves.
    VoiceMemoSaveManager *raw = manager.get();
    if (uploads)
        QObject::connect(uploads, &AudioUploadService::outcome, raw, &VoiceMemoSaveManager::takeOutcome);
    // The manager is sender and context at once, so the connection ends with it and the captured
    // pointer is not used afterwards. The whole set is rebuilt on each change, progress reports
    // included, so a note that gets uploaded drops out by itself.
    QObject::connect(raw, &VoiceMemoSaveManager::stateChanged, raw, [raw, notYetUploaded] {
        if (notYetUploaded)
            notYetUploaded->setSavedOnlyHere(savedOnlyHere(*raw));
    });
    return manager;
}};

void handOffSavesAtQuit(ProviderScope &scope, std::chrono::milliseconds limit)
{
    // Asked first because read() would otherwise build the manager and its services during quit
    // just to find nothing to do.
    if (!scope.exists(voiceMemoSaveManagerProvider))
        return;
    QEventLoop loop;
    // Fires only while the nested loop runs, and goes with the loop if the hand-off ends sooner.
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    QCoro::Task<> running = handOffThenQuit(scope.read(voiceMemoSaveManagerProvider).beforeQuit(), QPointer<QEventLoop>(&loop));
    // The coroutine starts at once and may finish without suspending, for instance when no note is
    // cleaning. Its quit() then came before exec() and has no effect, so entering the loop would
    // sit out the full limit, five seconds by default.
    if (!running.isReady())
        loop.exec();
}

} // namespace corvella
