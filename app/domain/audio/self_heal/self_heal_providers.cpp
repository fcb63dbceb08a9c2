/*
 * Connects the self-heal pass to the app's services and registers it with the provider scope. The
 * two adapters hold the services without owning them and hand most calls to free coroutines, which
 * take QPointer copies and so survive the adapter that started them. A service that has gone away
 * reads as nothing to do, except when an upload is queued, where it throws. The set of missing
 * notes is shared: a pass replaces it, a landed upload shrinks it, and each change is passed on to
 * the notes not yet uploaded.
 */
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

const QString kSelfHealProvidersTag = QStringLiteral("SelfHeal");

// A writer that is gone reads as signed out, so callers have one case to handle instead of two.
std::optional<QString> signedInUserOf(const QPointer<OfflineWriter> &writer)
{
    return writer ? writer->signedInUserId() : std::nullopt;
}

// Coroutines of their own rather than members of the adapters below: an adapter may be gone before a call it
// started ends.
QCoro::Task<QList<MissingAudio>> fetchMissingWith(QPointer<BackendClient> client, QPointer<OfflineWriter> writer)
{
    // Signed out gives an empty list and no error, so runPass takes it as nothing missing and
    // reports an empty set.
    if (!client || !signedInUserOf(writer))
        co_return QList<MissingAudio>();
    auto calling = client->rpc(QStringLiteral("my_missing_audio_notes")).execute();
    const PostgrestResponse response = co_await std::move(calling);
    // A reply that is not a list throws here, and the exception reaches runPass through the
    // awaited task; runPass logs it and ends the pass.
    co_return missingAudioFromReply(response.data);
}

QCoro::Task<std::optional<LocalAudioEntry>> entryFrom(QPointer<LocalAudioStore> store, QString noteId)
{
    // Without a store the note looks unindexed, and heal goes on with the backend's duration.
    if (!store)
        co_return std::nullopt;
    auto reading = store->get(std::move(noteId));
    co_return co_await std::move(reading);
}

QCoro::Task<std::optional<QString>> findIn(QPointer<LocalAudioStore> store, QString noteId, double seconds)
{
    // No store means no recording found, which heal counts as noLocalCopy.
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
    // Some other connection may be listed as well; one Wi-Fi or Ethernet entry is enough. An empty
    // list answers false.
    if (!kinds.contains(ConnectionKind::wifi) && !kinds.contains(ConnectionKind::ethernet))
        co_return false;
    // instance() is null until a backend for it is loaded, and not every backend can tell whether
    // a connection is metered. Both cases count as unmetered: Wi-Fi with no metering information
    // answers true, Wi-Fi reported as metered answers false, and mobile data alone has already
    // answered false above.
    const QNetworkInformation *info = QNetworkInformation::instance();
    co_return !(info && info->supports(QNetworkInformation::Feature::Metered) && info->isMetered());
}

QCoro::Task<QSet<QString>> queuedOf(QPointer<AudioUploadService> uploads, QPointer<OfflineWriter> writer)
{
    // Taken before the await and copied, so the jobs asked for belong to the user signed in at
    // this moment.
    const std::optional<QString> userId = signedInUserOf(writer);
    QSet<QString> ids;
    if (!uploads || !userId)
        co_return ids;
    auto listing = uploads->jobsFor(*userId);
    const QList<UploadJob> jobs = co_await std::move(listing);
    // A set, so several jobs for one note count once and heal can look each note up quickly.
    for (const UploadJob &job : jobs)
        ids.insert(job.noteId);
    co_return ids;
}

QCoro::Task<> enqueueWith(QPointer<AudioUploadService> uploads, QPointer<OfflineWriter> writer, QString noteId,
                          QString path, double seconds, bool isMp3)
{
    // The user is read again for each upload, so signing out in the middle of a pass stops the
    // notes still to come.
    const std::optional<QString> userId = signedInUserOf(writer);
    // Throws where the readers above return empty, because heal counts a normal return as queued.
    // An exception makes it count the note as waiting, and a later pass tries again.
    if (!userId)
        throw std::runtime_error("signed out");
    if (!uploads)
        throw std::runtime_error("the upload service is gone");
    auto enqueueing = uploads->enqueueVoiceMemoUpload(std::move(noteId), *userId, std::move(path), seconds, isMp3);
    co_await std::move(enqueueing);
}

QCoro::Task<> trackWith(AnalyticsClient *analytics, QVariantMap params)
{
    // The task is dropped by trackResult, so nobody would see an exception; it is caught and
    // logged here, and lost analytics never fail a pass.
    try {
        auto sending = analytics->logEvent(QStringLiteral("audio_self_heal"), std::move(params));
        co_await std::move(sending);
    } catch (...) {
        logLine(kSelfHealProvidersTag, QStringLiteral("analytics failed: ") + safeErrorText(std::current_exception()));
    }
}

// The backend's list, the local audio store, the connection and the upload queue of the signed-in user.
class AppSelfHealSources : public SelfHealSources
{
public:
    AppSelfHealSources(BackendClient &client, OfflineWriter &writer, LocalAudioStore &store, AudioUploadService &uploads,
                       ConnectivitySource &connectivity, AppConfigService &config)
        : m_client(&client)
        , m_writer(&writer)
        , m_store(&store)
        , m_uploads(&uploads)
        , m_connectivity(&connectivity)
        , m_config(&config)
    {
    }
    QCoro::Task<QList<MissingAudio>> fetchMissing() override { return fetchMissingWith(m_client, m_writer); }
    QCoro::Task<std::optional<LocalAudioEntry>> localEntry(QString noteId) override
    {
        return entryFrom(m_store, std::move(noteId));
    }
    QCoro::Task<std::optional<QString>> findRecording(QString noteId, double durationSeconds) override
    {
        return findIn(m_store, std::move(noteId), durationSeconds);
    }
    QCoro::Task<bool> isUnmetered() override { return unmeteredBy(m_connectivity); }
    QCoro::Task<QSet<QString>> queuedNoteIds() override { return queuedOf(m_uploads, m_writer); }
    // Read at each call, so a changed bit rate applies from the next note on. The default stands
    // in once the config service is gone.
    int uploadAudioKbps() const override
    {
        return m_config ? m_config->current().uploadAudioKbps : AppConfig::kDefaultBitRate;
    }

private:
    // QPointers turn null when their object is destroyed, and the coroutines test their copies
    // before use.
    QPointer<BackendClient> m_client;
    QPointer<OfflineWriter> m_writer;
    QPointer<LocalAudioStore> m_store;
    QPointer<AudioUploadService> m_uploads;
    QPointer<ConnectivitySource> m_connectivity;
    QPointer<AppConfigService> m_config;
};

// The signed-in user's background uploads, the set of notes missing their cloud audio and the analytics.
class AppSelfHealActions : public SelfHealActions
{
public:
    AppSelfHealActions(AudioUploadService &uploads, OfflineWriter &writer, MissingCloudAudio &missing,
                       AnalyticsClient &analytics)
        : m_uploads(&uploads)
        , m_writer(&writer)
        , m_missing(&missing)
        , m_analytics(analytics)
    {
    }
    QCoro::Task<> enqueueUpload(QString noteId, QString path, double durationSeconds, bool isMp3) override
    {
        return enqueueWith(m_uploads, m_writer, std::move(noteId), std::move(path), durationSeconds, isMp3);
    }
    void reportMissing(QSet<QString> noteIds) override
    {
        // After the set is gone there is nobody left to tell, so the report is dropped.
        if (m_missing)
            m_missing->set(std::move(noteIds));
    }
    // Returns without waiting for the event to be sent, so a slow send does not hold up the pass.
    void trackResult(QVariantMap params) override { trackWith(&m_analytics, std::move(params)); }

private:
    QPointer<AudioUploadService> m_uploads;
    QPointer<OfflineWriter> m_writer;
    QPointer<MissingCloudAudio> m_missing;
    // A plain reference, unlike the members above: the client has to outlive this object.
    AnalyticsClient &m_analytics;
};

} // namespace

const Provider<MissingCloudAudio> missingCloudAudioProvider{"missingCloudAudioProvider", [](ProviderScope &scope) {
    auto missing = std::make_unique<MissingCloudAudio>();
    MissingCloudAudio *raw = missing.get();
    // The set is also the context object, so the connection ends with it and raw cannot dangle in
    // the lambda. The whole set is passed on at each change, not the difference. Nothing is sent
    // on creation; the first call comes with the first change.
    QObject::connect(raw, &MissingCloudAudio::changed, raw,
                     [raw, notYetUploaded = QPointer<NotYetUploadedNotes>(&scope.read(notYetUploadedNotesProvider))] {
                         if (notYetUploaded)
                             notYetUploaded->setMissingInCloud(raw->ids());
                     });
    return missing;
}};

void installAudioSelfHeal(ProviderScope &scope)
{
    // The factory captures nothing and reads its services from the scope it is handed.
    scope.overrideWith(audioSelfHealProvider, [](ProviderScope &s) -> std::unique_ptr<AudioSelfHeal> {
        BackendClient &client = s.read(supabaseClientProvider);
        OfflineWriter &writer = s.read(offlineWriterProvider);
        LocalAudioStore &store = s.read(localAudioStoreProvider);
        QPointer<AudioUploadService> uploads(&s.read(audioUploadServiceProvider));
        ConnectivitySource &connectivity = s.read(connectivitySourceProvider);
        AppConfigService &config = s.read(appConfigServiceProvider);
        QPointer<MissingCloudAudio> missing(&s.read(missingCloudAudioProvider));
        AnalyticsClient &analytics = s.read(analyticsClientProvider);

        auto heal = std::make_unique<CloudAudioSelfHeal>(
            std::make_unique<AppSelfHealSources>(client, writer, store, *uploads, connectivity, config),
            std::make_unique<AppSelfHealActions>(*uploads, writer, *missing, analytics));
        // A landed upload gives its note its cloud audio back at once; the next pass replaces the whole set.
        if (uploads && missing) {
            // With the healer as context, the connection ends when the healer is destroyed. Moving
            // the unique_ptr out on return does not move the object, so the connection stays
            // valid.
            QObject::connect(uploads, &AudioUploadService::outcome, heal.get(), [missing](const UploadOutcome &outcome) {
                // A failed upload or one of another kind leaves the set alone. With notes a and b
                // missing, a landed voice memo for a leaves only b, and changed() passes that on.
                if (missing && outcome.success && outcome.kind == UploadKind::voiceMemo)
                    missing->remove(outcome.noteId);
            });
        }
        return heal;
    });
}

} // namespace corvella
