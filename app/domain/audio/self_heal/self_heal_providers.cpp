#include "domain/audio/self_heal/self_heal_providers.h"

#include "backend_client/backend_client.h"
#include "core/errors/error_helpers.h"
#include "core/network/connectivity_providers.h"
#include "core/providers/platform_providers.h"
#include "core/services/app_config_service.h"
#include "core/session/session_providers.h"
#include "core/sync/offline_writer.h"
#include "domain/audio/background_upload/background_upload_providers.h"
#include "domain/audio/self_heal/cloud_audio_self_heal.h"
#include "domain/audio/store/local_audio_providers.h"
#include "logging/log.h"

#include <QNetworkInformation>
#include <QPointer>

#include <stdexcept>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("SelfHeal");

std::optional<QString> signedInUserOf(const QPointer<OfflineWriter> &writer)
{
    return writer ? writer->signedInUserId() : std::nullopt;
}

// Coroutines of their own rather than coroutine lambdas: a stored function and its captures may be gone before
// a call it started ends.
QCoro::Task<QList<MissingAudio>> fetchMissingWith(QPointer<BackendClient> client, QPointer<OfflineWriter> writer)
{
    if (!client || !signedInUserOf(writer))
        co_return QList<MissingAudio>();
    auto calling = client->rpc(QStringLiteral("my_missing_audio_notes")).execute();
    const PostgrestResponse response = co_await std::move(calling);
    co_return missingAudioFromReply(response.data);
}

QCoro::Task<std::optional<LocalAudioEntry>> entryFrom(QPointer<LocalAudioStore> store, QString noteId)
{
    if (!store)
        co_return std::nullopt;
    auto reading = store->get(std::move(noteId));
    co_return co_await std::move(reading);
}

QCoro::Task<std::optional<QString>> findIn(QPointer<LocalAudioStore> store, QString noteId, double seconds)
{
    if (!store)
        co_return std::nullopt;
    auto finding = store->findRecordingFile(std::move(noteId), seconds);
    co_return co_await std::move(finding);
}

// Wi-Fi or Ethernet, and not reported metered (a phone's hotspot over Wi-Fi is).
QCoro::Task<bool> unmeteredBy(QPointer<ConnectivitySource> source)
{
    if (!source)
        co_return false;
    auto checking = source->check();
    const QList<ConnectionKind> kinds = co_await std::move(checking);
    if (!kinds.contains(ConnectionKind::wifi) && !kinds.contains(ConnectionKind::ethernet))
        co_return false;
    const QNetworkInformation *info = QNetworkInformation::instance();
    co_return !(info && info->supports(QNetworkInformation::Feature::Metered) && info->isMetered());
}

QCoro::Task<QSet<QString>> queuedOf(QPointer<AudioUploadService> uploads, QPointer<OfflineWriter> writer)
{
    const std::optional<QString> userId = signedInUserOf(writer);
    QSet<QString> ids;
    if (!uploads || !userId)
        co_return ids;
    auto listing = uploads->jobsFor(*userId);
    const QList<UploadJob> jobs = co_await std::move(listing);
    for (const UploadJob &job : jobs)
        ids.insert(job.noteId);
    co_return ids;
}

QCoro::Task<> enqueueWith(QPointer<AudioUploadService> uploads, QPointer<OfflineWriter> writer, QString noteId,
                          QString path, double seconds, bool isMp3)
{
    const std::optional<QString> userId = signedInUserOf(writer);
    if (!userId)
        throw std::runtime_error("signed out");
    if (!uploads)
        throw std::runtime_error("the upload service is gone");
    auto enqueueing = uploads->enqueueVoiceMemoUpload(std::move(noteId), *userId, std::move(path), seconds, isMp3);
    co_await std::move(enqueueing);
}

QCoro::Task<> trackWith(AnalyticsClient *analytics, QVariantMap params)
{
    try {
        auto sending = analytics->logEvent(QStringLiteral("audio_self_heal"), std::move(params));
        co_await std::move(sending);
    } catch (...) {
        logLine(kTag, QStringLiteral("analytics failed: ") + safeErrorText(std::current_exception()));
    }
}

} // namespace

const Provider<MissingCloudAudio> missingCloudAudioProvider{"missingCloudAudioProvider", [](ProviderScope &scope) {
    auto missing = std::make_unique<MissingCloudAudio>();
    MissingCloudAudio *raw = missing.get();
    QObject::connect(raw, &MissingCloudAudio::changed, raw,
                     [raw, notYetUploaded = QPointer<NotYetUploadedNotes>(&scope.read(notYetUploadedNotesProvider))] {
                         if (notYetUploaded)
                             notYetUploaded->setMissingInCloud(raw->ids());
                     });
    return missing;
}};

void installAudioSelfHeal(ProviderScope &scope)
{
    scope.overrideWith(audioSelfHealProvider, [](ProviderScope &s) -> std::unique_ptr<AudioSelfHeal> {
        QPointer<BackendClient> client(&s.read(supabaseClientProvider));
        QPointer<OfflineWriter> writer(&s.read(offlineWriterProvider));
        QPointer<LocalAudioStore> store(&s.read(localAudioStoreProvider));
        QPointer<AudioUploadService> uploads(&s.read(audioUploadServiceProvider));
        QPointer<ConnectivitySource> connectivity(&s.read(connectivitySourceProvider));
        QPointer<AppConfigService> config(&s.read(appConfigServiceProvider));
        QPointer<MissingCloudAudio> missing(&s.read(missingCloudAudioProvider));
        AnalyticsClient *analytics = &s.read(analyticsClientProvider);

        CloudAudioSelfHeal::Hooks hooks;
        hooks.fetchMissing = [client, writer] { return fetchMissingWith(client, writer); };
        hooks.localEntry = [store](QString noteId) { return entryFrom(store, std::move(noteId)); };
        hooks.findRecording = [store](QString noteId, double seconds) { return findIn(store, std::move(noteId), seconds); };
        hooks.isUnmetered = [connectivity] { return unmeteredBy(connectivity); };
        hooks.queuedNoteIds = [uploads, writer] { return queuedOf(uploads, writer); };
        hooks.enqueueUpload = [uploads, writer](QString noteId, QString path, double seconds, bool isMp3) {
            return enqueueWith(uploads, writer, std::move(noteId), std::move(path), seconds, isMp3);
        };
        hooks.reportMissing = [missing](QSet<QString> ids) {
            if (missing)
                missing->set(std::move(ids));
        };
        hooks.trackResult = [analytics](QVariantMap params) { trackWith(analytics, std::move(params)); };
        hooks.uploadAudioKbps = [config] { return config ? config->current().uploadAudioKbps : AppConfig::kDefaultBitRate; };

        auto heal = std::make_unique<CloudAudioSelfHeal>(std::move(hooks));
        // A landed upload gives its note its cloud audio back at once; the next pass replaces the whole set.
        if (uploads && missing) {
            QObject::connect(uploads, &AudioUploadService::outcome, heal.get(), [missing](const UploadOutcome &outcome) {
                if (missing && outcome.success && outcome.kind == UploadKind::voiceMemo)
                    missing->remove(outcome.noteId);
            });
        }
        return heal;
    });
}

} // namespace corvella
