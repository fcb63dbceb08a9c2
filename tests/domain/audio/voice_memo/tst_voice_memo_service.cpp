/*
 * Runs one VoiceMemoService against a local backend and checks its work by reading rows and stored
 * objects back, not by its return values alone. initTestCase signs a client in and builds cache,
 * writer, repository, store and service on it, in that order, because each takes pointers to
 * earlier ones. All tests share these objects, so notes, requests and counters pile up over the
 * run. Each test therefore makes its own note and clears a list or saves a count just before the
 * step it measures.
 */
#include "await_task.h"
#include "backend_fixture.h"
#include "core/db/local_cache_db.h"
#include "core/sync/offline_writer.h"
#include "domain/audio/store/local_audio_store.h"
#include "domain/audio/store/standalone_audio_surroundings.h"
#include "domain/audio/voice_memo/voice_memo_service.h"
#include "domain/notes/data/notes_repository.h"
#include "signed_in_client.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

namespace {

// Passes every request on and keeps it, so that a test can tell what was sent.
class CountingHttpClient : public HttpClient
{
public:
    QNetworkReply *send(HttpRequest request) override
    {
        // Noted before the move below hands the request over. Only verb and path are kept, so a
        // query string does not show up here.
        sent.append(request.verb + ' ' + request.request.url().path().toUtf8());
        return m_inner.send(std::move(request));
    }
    QList<QByteArray> sent;

private:
    NetworkHttpClient m_inner;
};

} // namespace

// A voice memo's cloud side against the stand-in backend: the note columns it writes, the foreground upload
// into the bucket "audio-recordings", and the download of cloud audio into the local store.
class TestVoiceMemoService : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed in reverse order, so the service goes before the store, repository and
    // client it points to, and the backend outlives them all.
    test::BackendFixture m_backend;
    std::shared_ptr<CountingHttpClient> m_http = std::make_shared<CountingHttpClient>();
    std::unique_ptr<BackendClient> m_client;
    QString m_userId;
    QTemporaryDir m_dir;
    std::unique_ptr<LocalCacheDb> m_cache;
    std::unique_ptr<OfflineWriter> m_writer;
    std::unique_ptr<NotesRepository> m_repository;
    std::unique_ptr<LocalAudioStore> m_store;
    // Never cleared between tests, so a test looks at the last entry only.
    QList<Note> m_replaced;
    // Counts over the whole run; a test compares it with a value saved beforehand.
    int m_revisions = 0;
    std::unique_ptr<VoiceMemoService> m_service;

    // The client is a parameter so that a signed-out one can be tried with the same repository and
    // store. The callbacks write to this object's members, whichever service calls them.
    VoiceMemoService::Dependencies dependencies(BackendClient *client)
    {
        VoiceMemoService::Dependencies deps;
        deps.client = client;
        deps.notes = m_repository.get();
        deps.localAudio = m_store.get();
        deps.replaceLocal = [this](const Note &note) { m_replaced << note; };
        deps.localAudioChanged = [this] { ++m_revisions; };
        return deps;
    }

    // Inserts straight through the client, past the repository and its cache, so the service meets
    // a note that the local side has not seen from here.
    QString storedNote()
    {
        const PostgrestResponse stored = awaitTask(
            m_client->from("notes").insert(QJsonObject{{"title", "Memo"}}).select().single().execute());
        return stored.row()->value("id").toString();
    }

    // The row is dereferenced unchecked, so the id must belong to a stored note.
    QJsonObject serverRow(const QString &id)
    {
        return *awaitTask(m_client->from("notes").select().eq("id", id).single().execute()).row();
    }

    test::BackendFixture::Reply object(const QString &path)
    {
        return m_backend.request("GET", QStringLiteral("/storage/v1/object/audio-recordings/") + path, {},
                                 m_client->auth().currentSession()->accessToken);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        m_client = test::signedInClient(m_backend, QStringLiteral("memos@example.com"), m_userId, m_http);
        QVERIFY(!m_userId.isEmpty());
        m_cache = std::make_unique<LocalCacheDb>(m_dir.filePath(QStringLiteral("cache")));
        m_writer = std::make_unique<OfflineWriter>(m_client.get(), m_cache.get());
        m_repository = std::make_unique<NotesRepository>(m_client.get(), m_cache.get(), m_writer.get());
        m_store = std::make_unique<LocalAudioStore>(m_dir.filePath(QStringLiteral("documents")),
                                                    std::make_unique<StandaloneAudioSurroundings>([] { return Timestamp::now(); }));
        m_service = std::make_unique<VoiceMemoService>(dependencies(m_client.get()));
    }

    void objectPathsFollowTheFormat()
    {
        // The other tests build their expected paths with storagePathFor itself, so the literal
        // format is pinned only here.
        QCOMPARE(VoiceMemoService::storagePathFor("U", "N", true), QStringLiteral("U/voice_memos/N.mp3"));
        QCOMPARE(VoiceMemoService::storagePathFor("U", "N", false), QStringLiteral("U/voice_memos/N.m4a"));
    }

    void finalizeWritesTheColumnsWithTheRoundedDuration_data()
    {
        // The halves tell the rounding modes apart: cutting off or rounding to even would turn
        // 12.5 and 2.5 into 12 and 2, while 13 and 3 are wanted.
        QTest::addColumn<double>("seconds");
        QTest::addColumn<int>("written");
        QTest::newRow("12.5 rounds up") << 12.5 << 13;
        QTest::newRow("12.49 rounds down") << 12.49 << 12;
        QTest::newRow("2.5 away from zero, not to even") << 2.5 << 3;
        QTest::newRow("whole") << 7.0 << 7;
    }

    void finalizeWritesTheColumnsWithTheRoundedDuration()
    {
        QFETCH(double, seconds);
        QFETCH(int, written);
        const QString noteId = storedNote();
        const QString path = VoiceMemoService::storagePathFor(m_userId, noteId, false);

        // No object was uploaded to this path, so success shows that the column write does not
        // depend on one.
        QVERIFY(awaitTask(m_service->finalizeVoiceMemoColumns(noteId, path, seconds)));

        const QJsonObject row = serverRow(noteId);
        QCOMPARE(row.value("transcription_status").toString(), QStringLiteral("awaiting"));
        QCOMPARE(row.value("audio_storage_path").toString(), path);
        QCOMPARE(row.value("audio_duration_seconds").toVariant().toLongLong(), written);
        QCOMPARE(m_replaced.last().id(), noteId);
    }

    void finalizeTellsAMissingNote()
    {
        const QString noteId = test::newId();
        // The id was never inserted. The write names the reason, while finalize below folds it
        // into a plain false.
        QCOMPARE(awaitTask(m_service->writeVoiceMemoColumns(noteId, "x", 1)), VoiceMemoColumnsWrite::noteMissing);
        QVERIFY(!awaitTask(m_service->finalizeVoiceMemoColumns(noteId, "x", 1)));
    }

    void markingSignedOutSendsNothing()
    {
        auto http = std::make_shared<CountingHttpClient>();
        BackendClient signedOut(test::standInClientOptions(m_backend, http));
        awaitTask(signedOut.initialize());
        // Cleared after initialize, so that anything sent while starting up is not blamed on the
        // marking.
        http->sent.clear();
        VoiceMemoService service(dependencies(&signedOut));

        QVERIFY(!awaitTask(service.markNoteAsVoiceMemo("audio", test::newId(), 3)));
        QVERIFY(http->sent.isEmpty());
    }

    void markingUploadsOverAnEarlierObject()
    {
        // GIVEN a note whose object an earlier attempt left behind
        const QString noteId = storedNote();
        const QString path = VoiceMemoService::storagePathFor(m_userId, noteId, true);
        const StorageBucket bucket = m_client->storage().from("audio-recordings");
        // The path depends only on user, note and format, so a second attempt meets this object
        // again and has to replace it.
        awaitTask(bucket.upload(path, "old audio"));

        // WHEN the recording is marked as the note's voice memo
        QVERIFY(awaitTask(m_service->markNoteAsVoiceMemo("new audio", noteId, 4.5, true)));

        // THEN the object holds the new bytes as MP3 and the note points at it
        const auto stored = object(path);
        QCOMPARE(stored.body, QByteArray("new audio"));
        QCOMPARE(stored.header("content-type"), QByteArray("audio/mpeg"));
        QCOMPARE(serverRow(noteId).value("audio_storage_path").toString(), path);
        // 4.5 seconds are rounded up to 5 on this route too.
        QCOMPARE(serverRow(noteId).value("audio_duration_seconds").toVariant().toLongLong(), 5);
    }

    void markingANoteWithoutARowUploadsThenFails()
    {
        const QString noteId = test::newId();
        QVERIFY(!awaitTask(m_service->markNoteAsVoiceMemo("audio", noteId, 1)));
        // The object is there although the call failed: the upload comes before the column write
        // and is not undone when the note turns out to be missing.
        QCOMPARE(object(VoiceMemoService::storagePathFor(m_userId, noteId, false)).body, QByteArray("audio"));
    }

    void anUnreadableFileChangesNoColumn()
    {
        const QString noteId = storedNote();
        awaitTask(m_service->markNoteAsVoiceMemoFromFile(m_dir.filePath("missing.m4a"), noteId, 3));
        QVERIFY(serverRow(noteId).value("transcription_status").toString() != QLatin1String("awaiting"));
        QVERIFY(!awaitTask(m_store->get(noteId)));

        const QString file = m_dir.filePath("import.m4a");
        QFile writing(file);
        QVERIFY(writing.open(QIODevice::WriteOnly));
        writing.write("imported");
        writing.close();
        // Saved after the failed attempt, so the increase by one belongs to the readable file
        // alone.
        const int revisions = m_revisions;
        awaitTask(m_service->markNoteAsVoiceMemoFromFile(file, noteId, 3.5));
        QCOMPARE(serverRow(noteId).value("transcription_status").toString(), QStringLiteral("awaiting"));
        // The note is marked as awaiting without a cloud path; at this point its audio is in the
        // local store only.
        QVERIFY(serverRow(noteId).value("audio_storage_path").isNull());
        QCOMPARE(serverRow(noteId).value("audio_duration_seconds").toVariant().toLongLong(), 4);
        QVERIFY(awaitTask(m_store->get(noteId)));
        QCOMPARE(m_revisions, revisions + 1);
    }

    void ensureLocalAudioDownloadsOnlyWhatIsMissing()
    {
        // A note with a local recording: nothing is fetched.
        const QString local = storedNote();
        awaitTask(m_store->save("local", local, 2));
        // Creating the note has already sent requests; they must not count below.
        m_http->sent.clear();
        QCOMPARE(awaitTask(m_service->ensureLocalAudio(local))->noteId, local);
        QVERIFY(m_http->sent.isEmpty());

        // A note without a cloud path: none.
        QVERIFY(!awaitTask(m_service->ensureLocalAudio(storedNote())));

        // A note whose audio is only in the cloud: downloaded, kept, announced.
        const QString cloud = storedNote();
        QVERIFY(awaitTask(m_service->markNoteAsVoiceMemo("cloud audio", cloud, 9)));
        const int revisions = m_revisions;
        const std::optional<LocalAudioEntry> entry = awaitTask(m_service->ensureLocalAudio(cloud));
        QVERIFY(entry);
        // The stored bytes are plain text with no length to measure, so the 9 seconds must come
        // from what was recorded when the note was marked.
        QCOMPARE(entry->durationSeconds, 9.0);
        QFile file(entry->filePath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("cloud audio"));
        // A download that was kept is announced once, so that views can pick up the new local
        // audio.
        QCOMPARE(m_revisions, revisions + 1);
    }
};

QTEST_GUILESS_MAIN(TestVoiceMemoService)
#include "tst_voice_memo_service.moc"
