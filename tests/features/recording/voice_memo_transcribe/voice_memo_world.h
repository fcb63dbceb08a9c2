/*
 * Builds the shared setup for voice memo transcription tests: real client, cache, repository and
 * store objects wired to a test backend, with fixed answers where a test needs control.
 * VoiceMemoWorld's constructor wires the services in dependency order, and makeNotifier lends them
 * to a notifier as raw pointers and callbacks. Several callbacks read the world's public fields
 * when called, so a test can steer a notifier that already exists by changing a field. Requests
 * pass through VoiceMemoRequests, which records them before forwarding, and the row, storage and
 * status helpers let a test compare the outcome on the server and on disk. startOver resets the
 * shared state between tests, so one world can serve many.
 */
#pragma once

#include "await_task.h"
#include "backend_fixture.h"
#include "core/api/api_service.h"
#include "core/db/local_cache_db.h"
#include "core/sync/offline_writer.h"
#include "features/audio/enhance/audio_enhance_service.h"
#include "features/audio/store/local_audio_store.h"
#include "features/notes/data/notes_repository.h"
#include "features/recording/voice_memo_transcribe/active_transcribe_slot.h"
#include "features/recording/voice_memo_transcribe/voice_memo_transcribe_notifier.h"
#include "ffmpeg/ffmpeg_runner.h"
#include "signed_in_client.h"
#include "speech_media.h"
#include "wake_lock/fake_screen_saver_inhibitor.h"
#include "wake_lock/wake_lock.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace corvella::test {

// Sends through the network, keeping every request as "METHOD /path?query" and the bodies of the
// transcription functions.
class VoiceMemoRequests : public HttpClient
{
public:
    QStringList sent;
    QList<QJsonObject> transcribeBodies;
    QList<QJsonObject> fileJobBodies;

    // Records first and forwards last: the request is moved into the inner client, so its URL,
    // verb and body must be read before that. A request that later fails is therefore still
    // listed.
    QNetworkReply *send(HttpRequest request) override
    {
        const QUrl url = request.request.url();
        // The question mark is added even when the query is empty, so it reliably marks the end of
        // the path.
        sent << QString::fromLatin1(request.verb) + QLatin1Char(' ') + url.path() + QLatin1Char('?') + url.query();
        // Matching the end of the path keeps the two lists apart, since a path ending in
        // "transcribe-file" does not end in "transcribe". A body that is not a JSON object is
        // added as an empty object, so the list size still equals the number of calls.
        if (url.path().endsWith(QLatin1String("/functions/v1/transcribe")))
            transcribeBodies.append(QJsonDocument::fromJson(request.body).object());
        if (url.path().endsWith(QLatin1String("/functions/v1/transcribe-file")))
            fileJobBodies.append(QJsonDocument::fromJson(request.body).object());
        return m_inner.send(std::move(request));
    }

    // Counts by plain prefix. "POST /functions/v1/transcribe" also counts calls to
    // transcribe-file; ending the prefix with "?" limits it to the shorter path.
    int count(const QString &startingWith) const
    {
        int n = 0;
        for (const QString &line : sent)
            n += line.startsWith(startingWith) ? 1 : 0;
        return n;
    }

private:
    NetworkHttpClient m_inner;
};

inline QCoro::Task<QString> worldDeviceId()
{
    co_return QStringLiteral("device-voice-memo-test");
}

// Finishes at once whatever duration is asked for, so waits made through this hook cost a test no
// time.
inline QCoro::Task<void> worldNoWait(std::chrono::milliseconds)
{
    co_return;
}

// One signed-in user of the stand-in with every service a voice memo's transcription uses, a local audio store
// in a private folder, and the loaded notes list as a plain list the test controls. Made once per test run and
// started over before each test.
class VoiceMemoWorld
{
public:
    // Held by reference, so the fixture must outlive the world.
    BackendFixture &backend;
    // Members are destroyed in reverse order, so the cache and the store, declared later, are gone
    // before this folder is removed.
    QTemporaryDir folder;
    std::shared_ptr<VoiceMemoRequests> http = std::make_shared<VoiceMemoRequests>();
    // The services below keep using this client, so it is declared ahead of them and destroyed
    // after them.
    std::unique_ptr<BackendClient> client;
    QString userId;
    std::unique_ptr<ApiService> api;
    std::unique_ptr<LocalCacheDb> cache;
    std::unique_ptr<OfflineWriter> writer;
    std::unique_ptr<NotesRepository> notes;
    FfmpegRunner ffmpeg;
    std::unique_ptr<AudioEnhanceService> enhance;
    std::unique_ptr<LocalAudioStore> store;
    // Borrowed: wakeLock owns the object, and this pointer lets tests inspect it while wakeLock
    // lives.
    FakeScreenSaverInhibitor *inhibitor = nullptr;
    std::unique_ptr<WakeLock> wakeLock;
    // Shared by the notifiers this world makes, so they compete for the same slot.
    ActiveVoiceMemoTranscribeSlot slot;
    // The loaded notes list; none: not loaded.
    std::optional<QList<Note>> loaded = QList<Note>();
    // Notes passed to replaceLocal, in call order. They are only collected here; loaded stays as
    // the test set it.
    QList<Note> replaced;
    int localAudioChanges = 0;
    NetworkStatus recheckAnswer = NetworkStatus::online;
    // Shifts only the clock given to notifiers; the audio store's clock keeps real time.
    qint64 clockOffsetSeconds = 0;

    VoiceMemoWorld(BackendFixture &fixture, const QString &email) : backend(fixture)
    {
        client = signedInClient(backend, email, userId, http);
        ApiServiceOptions options;
        options.deviceId = worldDeviceId;
        options.wait = worldNoWait;
        api = std::make_unique<ApiService>(*client, options);
        cache = std::make_unique<LocalCacheDb>(folder.filePath(QStringLiteral("cache")));
        writer = std::make_unique<OfflineWriter>(client.get(), cache.get());
        notes = std::make_unique<NotesRepository>(client.get(), cache.get(), writer.get());
        const QString temporary = folder.filePath(QStringLiteral("tmp"));
        // The enhance service is handed this path through a callback, so the folder is created
        // beforehand.
        QDir().mkpath(temporary);
        enhance = std::make_unique<AudioEnhanceService>(ffmpeg, [] { return AppConfig::defaults(); },
                                                        [temporary] { return temporary; });
        LocalAudioStore::Hooks hooks;
        // Both upload hooks report empty sets, so the store sees no note as waiting for upload.
        hooks.queuedUploadNoteIds = []() -> QCoro::Task<QSet<QString>> { co_return QSet<QString>(); };
        hooks.notYetUploadedNoteIds = [] { return QSet<QString>(); };
        hooks.invalidateWaveform = [](QString) -> QCoro::Task<> { co_return; };
        hooks.uploadAudioKbps = [] { return 64; };
        // Milliseconds are scaled to microseconds: 1500 ms becomes 1500000.
        hooks.now = [] { return Timestamp::fromUsecsSinceEpoch(QDateTime::currentMSecsSinceEpoch() * 1000, false); };
        store = std::make_unique<LocalAudioStore>(folder.filePath(QStringLiteral("documents")), std::move(hooks));
        auto fake = std::make_unique<FakeScreenSaverInhibitor>();
        // Taken before the move below, which leaves fake null.
        inhibitor = fake.get();
        wakeLock = std::make_unique<WakeLock>(std::move(fake));
    }

    void startOver()
    {
        awaitTask(store->clearAll());
        http->sent.clear();
        http->transcribeBodies.clear();
        http->fileJobBodies.clear();
        loaded = QList<Note>();
        replaced.clear();
        localAudioChanges = 0;
        recheckAnswer = NetworkStatus::online;
        clockOffsetSeconds = 0;
        // Published through a static call rather than a field of this world, so an offline verdict
        // from one test would otherwise carry over to the next.
        NetworkVerdict::publish(NetworkStatus::online);
        // Faults are lifted before the requests below, so one set by the previous test does not
        // disturb the cleanup.
        backend.clearFaults();
        backend.request("DELETE", QStringLiteral("/__hooks/recogniser"));
        clearTables(*client, {QStringLiteral("notes")});
    }

    // The notifier receives raw pointers and callbacks that capture this world, so it must be
    // destroyed before the world is.
    std::unique_ptr<VoiceMemoTranscribeNotifier> makeNotifier(const QString &noteId, JobFollowTiming timing = {})
    {
        VoiceMemoTranscribeServices services;
        services.client = client.get();
        services.api = api.get();
        services.notes = notes.get();
        services.localAudio = store.get();
        services.enhance = enhance.get();
        services.wakeLock = wakeLock.get();
        services.slot = &slot;
        // Returns a copy of the list as it is at the time of the call, including the not-loaded
        // state.
        services.loadedNotes = [this] { return loaded; };
        services.replaceLocal = [this](const Note &note) { replaced << note; };
        services.localAudioChanged = [this] { ++localAudioChanges; };
        services.config = [] { return AppConfig::defaults(); };
        services.isStaff = [] { return false; };
        services.recheckNetwork = [this]() -> QCoro::Task<NetworkStatus> { co_return recheckAnswer; };
        // An offset of 3600 puts the notifier one hour ahead, so a test can pass a time limit
        // without waiting.
        services.now = [this] { return QDateTime::currentDateTime().addSecs(clockOffsetSeconds); };
        services.timing = timing;
        return std::make_unique<VoiceMemoTranscribeNotifier>(noteId, std::move(services));
    }

    // A voice-memo note as the save leaves it: empty texts and the default title.
    Note voiceMemoNote(const QString &title = QStringLiteral("Voice memo — Mar 7, 9:05 PM"))
    {
        // A QString placed in a QJsonObject is stored as a string even when null, so both text
        // columns are sent as "" and not as null.
        QJsonObject row{{QStringLiteral("user_id"), userId},
                        {QStringLiteral("title"), title},
                        {QStringLiteral("original_text"), QString()},
                        {QStringLiteral("refined_text"), QString()},
                        {QStringLiteral("transcription_mode"), QStringLiteral("simple")}};
        return awaitTask(notes->insert(row));
    }

    // Stores the bytes as the note's recording in the cloud and gives the path.
    QString uploadCloudCopy(const QString &noteId, const QByteArray &bytes)
    {
        // For user u1 and note n1 this gives "u1/voice_memos/n1.m4a".
        const QString path = userId + QStringLiteral("/voice_memos/") + noteId + QStringLiteral(".m4a");
        FileOptions options;
        options.contentType = QStringLiteral("audio/mp4");
        // Lets a test upload again for the same note and replace the earlier copy.
        options.upsert = true;
        awaitTask(client->storage().from(QStringLiteral("audio-recordings")).upload(path, bytes, options));
        return path;
    }

    // Checks by downloading the whole object. Any exception counts as false, so false means the
    // download did not succeed, not necessarily that the object is absent.
    bool storageHas(const QString &path)
    {
        try {
            awaitTask(client->storage().from(QStringLiteral("audio-recordings")).download(path));
            return true;
        } catch (...) {
            return false;
        }
    }

    LocalAudioEntry saveLocal(const QString &noteId, const QByteArray &bytes, double seconds)
    {
        return awaitTask(store->save(bytes, noteId, seconds));
    }

    // The placeholder keeps a missing entry distinct from an entry whose status is empty.
    QString localStatus(const QString &noteId)
    {
        const std::optional<LocalAudioEntry> entry = awaitTask(store->get(noteId));
        return entry ? entry->transcriptStatus : QStringLiteral("<no entry>");
    }

    // Reads the row from the server, not from loaded or the local cache. An empty object means
    // that no row came back.
    QJsonObject noteRow(const QString &id)
    {
        const QJsonArray rows =
            awaitTask(client->from(QStringLiteral("notes")).select().eq(QStringLiteral("id"), id).execute()).rows();
        return rows.isEmpty() ? QJsonObject() : rows.first().toObject();
    }

    QJsonObject jobRow(const QString &id)
    {
        const QJsonArray rows = awaitTask(
            client->from(QStringLiteral("transcription_jobs")).select().eq(QStringLiteral("id"), id).execute()).rows();
        return rows.isEmpty() ? QJsonObject() : rows.first().toObject();
    }

    // One entry per window decoded from now on: its text and how long it takes.
    bool scriptRecogniser(int windows, int delayMs)
    {
        QJsonArray script;
        for (int i = 0; i < windows; ++i)
            script.append(QJsonObject{{"text", QStringLiteral("window %1 words").arg(i + 1)}, {"delay_ms", delayMs}});
        return backend.requestJson("POST", QStringLiteral("/__hooks/recogniser"), QJsonObject{{"windows", script}}).status == 200;
    }
};

} // namespace corvella::test
