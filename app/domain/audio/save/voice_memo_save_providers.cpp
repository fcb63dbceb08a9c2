#include "domain/audio/save/voice_memo_save_providers.h"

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

// Coroutines of their own rather than coroutine lambdas: a stored function and its captures may be gone before
// a call it started ends.
QCoro::Task<std::optional<QString>> playbackCopyWith(AudioEnhanceService *enhance, QString rawPath,
                                                     VoiceMemoSaveManager::Progress onProgress, double seconds)
{
    auto making = enhance->enhanceForPlayback(std::move(rawPath), std::move(onProgress), seconds);
    co_return co_await std::move(making);
}

QCoro::Task<std::optional<LocalAudioEntry>> entryFrom(QPointer<LocalAudioStore> store, QString noteId)
{
    if (!store)
        co_return std::nullopt;
    auto reading = store->get(std::move(noteId));
    co_return co_await std::move(reading);
}

QCoro::Task<> enqueueWith(QPointer<AudioUploadService> uploads, QString noteId, QString userId, QString path,
                          double seconds, bool isMp3)
{
    if (!uploads)
        throw std::runtime_error("the upload service is gone");
    auto enqueueing = uploads->enqueueVoiceMemoUpload(std::move(noteId), std::move(userId), std::move(path), seconds, isMp3);
    co_await std::move(enqueueing);
}

QCoro::Task<> cancelWith(QPointer<AudioUploadService> uploads, QString noteId)
{
    if (!uploads)
        throw std::runtime_error("the upload service is gone");
    auto cancelling = uploads->cancel(std::move(noteId));
    co_await std::move(cancelling);
}

QCoro::Task<bool> uploadWith(VoiceMemoService *voiceMemos, QByteArray bytes, QString noteId, double seconds, bool isMp3)
{
    auto sending = voiceMemos->markNoteAsVoiceMemo(std::move(bytes), std::move(noteId), seconds, isMp3);
    co_return co_await std::move(sending);
}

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
    AudioEnhanceService *enhance = &scope.read(audioEnhanceServiceProvider);
    VoiceMemoService *voiceMemos = &scope.read(voiceMemoServiceProvider);
    QPointer<LocalAudioStore> store(&scope.read(localAudioStoreProvider));
    QPointer<AudioUploadService> uploads(&scope.read(audioUploadServiceProvider));
    QPointer<AppConfigService> config(&scope.read(appConfigServiceProvider));
    QPointer<RequestCounter> revision(&scope.read(localAudioRevisionProvider));
    QPointer<OfflineWriter> writer(&scope.read(offlineWriterProvider));
    QPointer<IsOnlineNotifier> online(&scope.read(isOnlineProvider));
    QPointer<NotYetUploadedNotes> notYetUploaded(&scope.read(notYetUploadedNotesProvider));

    VoiceMemoSaveManager::Hooks hooks;
    hooks.makePlaybackCopy = [enhance](QString rawPath, VoiceMemoSaveManager::Progress onProgress, double seconds) {
        return playbackCopyWith(enhance, std::move(rawPath), std::move(onProgress), seconds);
    };
    hooks.localEntry = [store](QString noteId) { return entryFrom(store, std::move(noteId)); };
    hooks.uploadAudioKbps = [config] { return config ? config->current().uploadAudioKbps : AppConfig::kDefaultBitRate; };
    hooks.localAudioChanged = [revision] {
        if (revision)
            revision->bump();
    };
    hooks.signedInUserId = [writer] { return writer ? writer->signedInUserId() : std::nullopt; };
    hooks.isOnline = [online] { return online ? online->isOnline() : true; };
    hooks.enqueueUpload = [uploads](QString noteId, QString userId, QString path, double seconds, bool isMp3) {
        return enqueueWith(uploads, std::move(noteId), std::move(userId), std::move(path), seconds, isMp3);
    };
    hooks.cancelUpload = [uploads](QString noteId) { return cancelWith(uploads, std::move(noteId)); };
    hooks.uploadNow = [voiceMemos](QByteArray bytes, QString noteId, double seconds, bool isMp3) {
        return uploadWith(voiceMemos, std::move(bytes), std::move(noteId), seconds, isMp3);
    };

    auto manager = std::make_unique<VoiceMemoSaveManager>(std::move(hooks));
    VoiceMemoSaveManager *raw = manager.get();
    if (uploads)
        QObject::connect(uploads, &AudioUploadService::outcome, raw, &VoiceMemoSaveManager::takeOutcome);
    QObject::connect(raw, &VoiceMemoSaveManager::stateChanged, raw, [raw, notYetUploaded] {
        if (notYetUploaded)
            notYetUploaded->setSavedOnlyHere(savedOnlyHere(*raw));
    });
    return manager;
}};

void handOffSavesAtQuit(ProviderScope &scope, std::chrono::milliseconds limit)
{
    if (!scope.exists(voiceMemoSaveManagerProvider))
        return;
    QEventLoop loop;
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    QCoro::Task<> running = handOffThenQuit(scope.read(voiceMemoSaveManagerProvider).beforeQuit(), QPointer<QEventLoop>(&loop));
    if (!running.isReady())
        loop.exec();
}

} // namespace corvella
