/*
 * Wires a full set of client services to a running backend fixture so that a transcription
 * notifier can be driven end to end. The constructor signs in through a request recorder and
 * builds the API, cache, repository and audio services on that client; makeNotifier() then lends
 * them to a new notifier, with fakes for analytics, the screen-saver inhibitor and the
 * unsaved-recording hook. Notifiers made from one harness share its preferences and its tmp
 * folder, which is how a later one can find what an earlier one left. Tests judge a run by rows
 * read back from the backend, by the recorded requests and by what the fakes noted.
 */
#pragma once

#include "analytics/fake_analytics_client.h"
#include "await_task.h"
#include "backend_fixture.h"
#include "core/api/api_client.h"
#include "core/api/note_text_api.h"
#include "core/api/transcription_api.h"
#include "core/db/local_cache_db.h"
#include "core/sync/offline_writer.h"
#include "domain/audio/chunks/chunk_manager.h"
#include "domain/audio/enhance/audio_enhance_service.h"
#include "domain/notes/data/notes_repository.h"
#include "domain/transcription/recording/transcription_notifier.h"
#include "domain/transcription/recording/unsaved_recording_hook.h"
#include "ffmpeg/ffmpeg_runner.h"
#include "preferences/preferences.h"
#include "signed_in_client.h"
#include "wake_lock/fake_screen_saver_inhibitor.h"
#include "speech_media.h"
#include "wake_lock/wake_lock.h"

#include <QFile>

#include <QJsonDocument>
#include <QNetworkReply>
#include <QTemporaryDir>

#include <memory>

namespace corvella::test {

// Sends through the network, noting every request as "METHOD /path" and keeping the body of every
// transcription request and of every request for a transcription job.
class TranscribeRecorder : public HttpClient
{
public:
    // Bodies in sending order. One that is not a JSON object is stored as an empty object, so the
    // list still grows by one for that request.
    QList<QJsonObject> transcribeBodies;
    QList<QJsonObject> fileJobBodies;
    QStringList sent;

    QNetworkReply *send(HttpRequest request) override
    {
        // The path leaves out the query, so an update that filters by id is noted simply as "PATCH
        // /rest/v1/notes".
        const QString path = request.request.url().path();
        sent << QString::fromLatin1(request.verb) + QLatin1Char(' ') + path;
        // The whole ending has to match: "/functions/v1/transcribe-file" does not end with this
        // text, so a request lands in one of the two lists at most.
        if (path.endsWith(QLatin1String("/functions/v1/transcribe")))
            transcribeBodies.append(QJsonDocument::fromJson(request.body).object());
        if (path.endsWith(QLatin1String("/functions/v1/transcribe-file")))
            fileJobBodies.append(QJsonDocument::fromJson(request.body).object());
        // The request is moved away here, so whatever is recorded from it has to be read above.
        return m_inner.send(std::move(request));
    }

    // Requests noted as exactly this line.
    int count(const QString &line) const { return int(sent.count(line)); }

    // One entry per transcription request, repeats included: a part that is sent twice shows its
    // key twice. A request without a key gives an empty string.
    QStringList keys() const
    {
        QStringList keys;
        for (const QJsonObject &body : transcribeBodies)
            keys << body.value(QStringLiteral("idempotencyKey")).toString();
        return keys;
    }

private:
    NetworkHttpClient m_inner;
};

// Remembers what it was offered and answers as told.
class RecordingHook : public UnsavedRecordingHook
{
public:
    bool takes = false;
    // Session ids in the order they were offered, noted whatever the answer, so a take declined at
    // one start and offered at the next appears twice.
    QStringList offered;
    bool offer(std::shared_ptr<ChunkManager> session) override
    {
        offered << session->sessionId();
        return takes;
    }
};

// The source as AAC in an MP4 file at target, as the recorder writes parts; empty when FFmpeg failed.
inline QByteArray aacBytes(const QString &source, const QString &target)
{
    if (!speech_media::convert(source, target, {QStringLiteral("-c:a"), QStringLiteral("aac")}))
        return {};
    // The file stays at target after it is read. An unreadable file gives the same empty result as
    // a failed conversion, so callers check for emptiness once.
    QFile file(target);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QCoro::Task<QString> fixedDeviceId()
{
    co_return QStringLiteral("device-transcription-test");
}

// Given to ApiClient as its way of waiting: the duration is ignored and the task finishes at once,
// so waits made through this option cost a test no time.
inline QCoro::Task<void> noWait(std::chrono::milliseconds)
{
    co_return;
}

// One signed-in user of the stand-in with the services the notifier uses, and a private temporary folder where
// takes are left. A notifier made again over the same folders is the app after a restart. Made once per test
// run (the stand-in limits how often one address signs in) and started over before each test.
class TranscriptionHarness
{
public:
    // Borrowed, so the fixture has to outlive the harness.
    BackendFixture &backend;
    QTemporaryDir folder;
    std::shared_ptr<TranscribeRecorder> http = std::make_shared<TranscribeRecorder>();
    // The services below hold pointers or references to earlier members. Members are destroyed in
    // reverse order of declaration, so keep a service below whatever it is built from.
    std::unique_ptr<BackendClient> client;
    QString userId;
    std::unique_ptr<ApiClient> apiClient;
    std::unique_ptr<TranscriptionApi> api;
    std::unique_ptr<NoteTextApi> noteText;
    std::unique_ptr<LocalCacheDb> cache;
    std::unique_ptr<OfflineWriter> writer;
    std::unique_ptr<NotesRepository> notes;
    FfmpegRunner ffmpeg;
    std::unique_ptr<AudioEnhanceService> enhance;
    std::unique_ptr<Preferences> preferences;
    // Not owned: it points into the fake that wakeLock was given, and is valid as long as wakeLock
    // is.
    FakeScreenSaverInhibitor *inhibitor = nullptr;
    std::unique_ptr<WakeLock> wakeLock;
    FakeAnalyticsClient analytics;
    RecordingHook hook;
    // Extra work for the notes refresh, for example a delay. When it is empty a refresh is just
    // counted.
    std::function<QCoro::Task<void>()> refreshNotes;
    int refreshes = 0;

    explicit TranscriptionHarness(BackendFixture &fixture, const QString &email) : backend(fixture)
    {
        client = signedInClient(backend, email, userId, http);
        ApiClientOptions options;
        options.deviceId = fixedDeviceId;
        options.wait = noWait;
        apiClient = std::make_unique<ApiClient>(*client, options);
        api = std::make_unique<TranscriptionApi>(*apiClient);
        noteText = std::make_unique<NoteTextApi>(*apiClient);
        cache = std::make_unique<LocalCacheDb>(folder.filePath(QStringLiteral("cache")));
        writer = std::make_unique<OfflineWriter>(client.get(), cache.get());
        notes = std::make_unique<NotesRepository>(client.get(), cache.get(), writer.get());
        const QString temporary = folder.filePath(QStringLiteral("tmp"));
        // QTemporaryDir creates its own folder but not this one inside it.
        QDir().mkpath(temporary);
        enhance = std::make_unique<AudioEnhanceService>(ffmpeg, [] { return AppConfig::defaults(); },
                                                        [temporary] { return temporary; });
        preferences = std::make_unique<Preferences>(folder.filePath(QStringLiteral("prefs.ini")));
        auto fake = std::make_unique<FakeScreenSaverInhibitor>();
        // The plain pointer has to be taken before the fake is moved into the wake lock, because
        // fake is null afterwards.
        inhibitor = fake.get();
        wakeLock = std::make_unique<WakeLock>(std::move(fake));
    }

    // Forgets what the last test left: takes on disk, preferences, recorded requests and events, hook answers.
    void startOver()
    {
        // Removed and created again under the same path, because the enhance service keeps the
        // path it was given in the constructor.
        QDir temporary(folder.filePath(QStringLiteral("tmp")));
        temporary.removeRecursively();
        QDir().mkpath(temporary.path());
        preferences->clear();
        http->transcribeBodies.clear();
        http->fileJobBodies.clear();
        http->sent.clear();
        analytics.calls.clear();
        hook.takes = false;
        hook.offered.clear();
        refreshNotes = nullptr;
        refreshes = 0;
        clearTables(*client, {QStringLiteral("notes")});
    }

    // Used by the notifier and also by tests that write a take themselves; recovery finds such a
    // take because both point at the same tmp folder.
    ChunkSessionEnvironment chunkEnvironment() const
    {
        ChunkSessionEnvironment environment;
        const QString temporary = folder.filePath(QStringLiteral("tmp"));
        environment.temporaryFolder = [temporary] { return temporary; };
        return environment;
    }

    // The notifier gets plain pointers to the harness's services, so it must be destroyed before
    // the harness.
    std::unique_ptr<TranscriptionNotifier> makeNotifier()
    {
        TranscriptionServices services;
        services.api = api.get();
        services.noteText = noteText.get();
        services.notes = notes.get();
        services.client = client.get();
        services.enhance = enhance.get();
        services.preferences = preferences.get();
        services.wakeLock = wakeLock.get();
        services.analytics = &analytics;
        services.unsavedRecording = &hook;
        services.chunkEnvironment = chunkEnvironment();
        // refreshNotes is looked up when the refresh runs, so a test may set it after the notifier
        // was made. The count rises before the wait, which lets a test see that a refresh is under
        // way.
        services.refreshNotes = [this]() -> QCoro::Task<void> {
            ++refreshes;
            if (refreshNotes) {
                auto refreshing = refreshNotes();
                co_await std::move(refreshing);
            }
        };
        return std::make_unique<TranscriptionNotifier>(std::move(services));
    }

    // The note's row as the server keeps it.
    QJsonObject noteRow(const QString &id)
    {
        // Asks through the client and not through the notes repository. A note that does not exist
        // gives an empty object, whose fields read as empty strings.
        const PostgrestResponse reply = awaitTask(client->from(QStringLiteral("notes")).select().eq(QStringLiteral("id"), id).execute());
        const QJsonArray rows = reply.data.toArray();
        return rows.isEmpty() ? QJsonObject() : rows.first().toObject();
    }

    QJsonArray rowsOf(const QString &table)
    {
        return awaitTask(client->from(table).select().execute()).data.toArray();
    }

    // Filtered by note, so versions belonging to other notes do not affect a test's count.
    QJsonArray versionsOf(const QString &noteId)
    {
        return awaitTask(client->from(QStringLiteral("note_versions")).select().eq(QStringLiteral("note_id"), noteId).execute())
            .data.toArray();
    }

    // Inserts a note for the signed-in user. Values are laid over the row after user_id, so a
    // user_id among them would replace the harness's own.
    Note storedNote(const QJsonObject &values)
    {
        QJsonObject row{{QStringLiteral("user_id"), userId}};
        for (auto it = values.begin(); it != values.end(); ++it)
            row.insert(it.key(), it.value());
        return awaitTask(notes->insert(row));
    }

    // True on status 200 alone, so wrap the call in QVERIFY. The recovery tests drop the script
    // again after each test with a DELETE to the same path.
    bool scriptRecogniser(const QJsonArray &windows)
    {
        return backend.requestJson("POST", QStringLiteral("/__hooks/recogniser"), QJsonObject{{"windows", windows}}).status == 200;
    }
};

} // namespace corvella::test
