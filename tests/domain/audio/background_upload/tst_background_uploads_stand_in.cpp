#include "await_task.h"
#include "backend_fixture.h"
#include "signed_in_client.h"
#include "stand_in_uploads.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace corvella;

// Recordings uploaded through the background upload service and the in-process transfer service to the
// stand-in backend: where they land and what the note says afterwards, and that an upload survives a server
// restart, a rejected token and the app being killed in the middle.
class TestBackgroundUploadsStandIn : public QObject
{
    Q_OBJECT

private:
    test::BackendFixture m_backend;
    QTemporaryDir m_dir;

    std::unique_ptr<test::StandInUploads> makeUploads(test::BackendFixture &backend, const QString &email, QString &userId)
    {
        auto client = test::signedInClient(backend, email, userId);
        return std::make_unique<test::StandInUploads>(std::move(client), m_dir.filePath(email));
    }

    // A started upload service of a new signed-in user, a note of theirs and a spy on the outcomes.
    struct Prepared
    {
        std::unique_ptr<test::StandInUploads> uploads;
        QString userId;
        QString noteId;
        std::unique_ptr<QSignalSpy> outcomes;
    };

    Prepared prepare(test::BackendFixture &backend, const QString &email)
    {
        Prepared prepared;
        prepared.uploads = makeUploads(backend, email, prepared.userId);
        awaitTask(prepared.uploads->service->init());
        prepared.noteId = insertNote(*prepared.uploads->client);
        prepared.outcomes = std::make_unique<QSignalSpy>(prepared.uploads->service.get(), &AudioUploadService::outcome);
        return prepared;
    }

    QString writeRecording(const QString &name, qint64 size)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write a recording");
        QByteArray block(1024 * 1024, '\0');
        for (int i = 0; i < block.size(); ++i)
            block[i] = char(i * 31 % 251);
        for (qint64 written = 0; written < size; written += block.size())
            file.write(block.constData(), qMin<qint64>(block.size(), size - written));
        return path;
    }

    static QByteArray readAll(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QString insertNote(BackendClient &client)
    {
        return awaitTask(client.from("notes").insert(QJsonObject{{"title", "Memo"}}).select().single().execute())
            .row()->value("id").toString();
    }

    static QJsonObject noteRow(BackendClient &client, const QString &id)
    {
        return *awaitTask(client.from("notes").select().eq("id", id).single().execute()).row();
    }

    static test::BackendFixture::Reply object(test::BackendFixture &backend, const QString &path, const QString &token)
    {
        return backend.request("GET", QStringLiteral("/storage/v1/object/audio-recordings/") + path, {}, token);
    }

    static bool waitForOutcomes(QSignalSpy &outcomes, int count, int timeoutMs = 60000)
    {
        return QTest::qWaitFor([&] { return outcomes.count() >= count; }, timeoutMs);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_backend.start()); }
    void cleanup() { QVERIFY(m_backend.clearFaults()); }

    void aQueuedRecordingLandsAndMarksItsNote()
    {
        // GIVEN a note and its recording
        Prepared prepared = prepare(m_backend, QStringLiteral("lands@example.com"));
        auto &[uploads, userId, noteId, spy] = prepared;
        QSignalSpy &outcomes = *spy;
        const QString recording = writeRecording(QStringLiteral("lands.m4a"), 3 * 1024 * 1024);

        // WHEN it is queued for upload
        awaitTask(uploads->service->enqueueVoiceMemoUpload(noteId, userId, recording, 12.5, false));

        // THEN it lands at the note's path, the note reads "awaiting" with the path and the rounded duration,
        // and one successful outcome is broadcast
        QVERIFY(waitForOutcomes(outcomes, 1));
        QTest::qWait(300);
        QCOMPARE(outcomes.count(), 1);
        QCOMPARE(qvariant_cast<UploadOutcome>(outcomes.first().at(0)), (UploadOutcome{noteId, UploadKind::voiceMemo, true}));
        const QString path = userId + QStringLiteral("/voice_memos/") + noteId + QStringLiteral(".m4a");
        const auto stored = object(m_backend, path, uploads->client->auth().currentSession()->accessToken);
        QCOMPARE(stored.status, 200);
        QVERIFY(stored.body == readAll(recording));
        QCOMPARE(stored.header("content-type"), QByteArray("audio/mp4"));
        const QJsonObject row = noteRow(*uploads->client, noteId);
        QCOMPARE(row.value("transcription_status").toString(), QStringLiteral("awaiting"));
        QCOMPARE(row.value("audio_storage_path").toString(), path);
        QCOMPARE(row.value("audio_duration_seconds").toVariant().toLongLong(), 13);
        QVERIFY(awaitTask(uploads->queue.all()).isEmpty());

        // AND the notice showed the upload's progress, then that it was saved
        QVERIFY(!uploads->notifier.shown.isEmpty());
        QCOMPARE(uploads->notifier.shown.first().title, QStringLiteral("Uploading recording"));
        QCOMPARE(uploads->notifier.shown.first().body, QStringLiteral("saving to cloud…"));
        bool progressShown = false;
        for (const FakeDesktopNotifier::Notice &notice : std::as_const(uploads->notifier.shown))
            progressShown |= notice.percent.value_or(0) > 0;
        QVERIFY(progressShown);
        QCOMPARE(uploads->notifier.open.value(noteId).title, QStringLiteral("Recording saved"));
        QCOMPARE(uploads->notifier.open.value(noteId).body, QStringLiteral("available on all your devices"));
    }

    void anUploadCutByAServerRestartIsRetriedAndLandsOnce()
    {
        // GIVEN an upload whose answer the server holds back
        Prepared prepared = prepare(m_backend, QStringLiteral("restart@example.com"));
        auto &[uploads, userId, noteId, spy] = prepared;
        QSignalSpy &outcomes = *spy;
        const QString recording = writeRecording(QStringLiteral("restart.m4a"), 8 * 1024 * 1024);
        QVERIFY(m_backend.injectFault({{"storage", "object/audio-recordings/"}, {"method", "POST"}, {"delay_ms", 5000}, {"count", 1}}));
        bool sent = false;
        connect(uploads->transfers.get(), &TransferService::updated, this, [&](const TransferUpdate &update) {
            sent |= update.kind == TransferUpdate::Kind::progress && update.progress >= 1.0;
        });
        awaitTask(uploads->service->enqueueVoiceMemoUpload(noteId, userId, recording, 30, false));

        // WHEN the server is restarted once the bytes have gone out, before it answered
        QVERIFY(QTest::qWaitFor([&] { return sent; }, 30000));
        QVERIFY(m_backend.restartOnSamePort());

        // THEN the transfer is made again and lands once
        QVERIFY(waitForOutcomes(outcomes, 1));
        QTest::qWait(300);
        QCOMPARE(outcomes.count(), 1);
        QVERIFY(qvariant_cast<UploadOutcome>(outcomes.first().at(0)).success);
        const QString path = userId + QStringLiteral("/voice_memos/") + noteId + QStringLiteral(".m4a");
        QVERIFY(object(m_backend, path, uploads->client->auth().currentSession()->accessToken).body == readAll(recording));
        QCOMPARE(noteRow(*uploads->client, noteId).value("audio_storage_path").toString(), path);
    }

    void aRejectedTokenIsRefreshedAndTheUploadRunsAgain()
    {
        // GIVEN the server rejects the first upload's token, after a moment
        Prepared prepared = prepare(m_backend, QStringLiteral("token@example.com"));
        auto &[uploads, userId, noteId, spy] = prepared;
        QSignalSpy &outcomes = *spy;
        const QString recording = writeRecording(QStringLiteral("token.m4a"), 256 * 1024);
        const QString firstToken = uploads->client->auth().currentSession()->accessToken;
        QVERIFY(m_backend.injectFault({{"storage", "object/audio-recordings/"}, {"method", "POST"}, {"status", 401},
                                       {"body", QJsonObject{{"message", "jwt expired"}}}, {"delay_ms", 1000}, {"count", 1}}));

        // WHEN the recording is queued
        awaitTask(uploads->service->enqueueVoiceMemoUpload(noteId, userId, recording, 2, false));

        // THEN the task on disk carries no token
        const QByteArray tasks = readAll(uploads->taskFile());
        QVERIFY(tasks.contains(noteId.toUtf8()));
        QVERIFY(!tasks.contains(firstToken.toUtf8()));
        QVERIFY(!tasks.toLower().contains("bearer"));

        // AND after the rejection the session is refreshed and the upload lands, with one outcome
        QVERIFY(waitForOutcomes(outcomes, 1));
        QTest::qWait(300);
        QCOMPARE(outcomes.count(), 1);
        QVERIFY(qvariant_cast<UploadOutcome>(outcomes.first().at(0)).success);
        QCOMPARE(uploads->refreshes, 1);
        QVERIFY(uploads->client->auth().currentSession()->accessToken != firstToken);
    }

    void aTokenAboutToExpireIsRefreshedBeforeTheTask()
    {
        test::BackendFixture shortLived({QStringLiteral("--jwt-expiry"), QStringLiteral("300")});
        QVERIFY(shortLived.start());
        Prepared prepared = prepare(shortLived, QStringLiteral("expiring@example.com"));
        auto &[uploads, userId, noteId, spy] = prepared;
        QSignalSpy &outcomes = *spy;

        // The token lives 300 s, inside the 600 s margin: it is refreshed before the task is made.
        awaitTask(uploads->service->enqueueVoiceMemoUpload(noteId, userId, writeRecording("expiring.m4a", 1024), 1, false));

        QVERIFY(uploads->refreshes >= 1);
        QVERIFY(waitForOutcomes(outcomes, 1));
        QVERIFY(qvariant_cast<UploadOutcome>(outcomes.first().at(0)).success);
    }

    void anAppKilledMidUploadFinishesItAtItsNextStart()
    {
        // GIVEN a signed-in session, a note and a 50 MB recording
        const QJsonObject session = m_backend.signInSession(QStringLiteral("killed@example.com"));
        const QString userId = test::BackendFixture::userIdOf(session);
        const QString token = session.value("access_token").toString();
        QVERIFY(!userId.isEmpty());
        const QString sessionFile = m_dir.filePath(QStringLiteral("killed-session.json"));
        QFile sessionOut(sessionFile);
        QVERIFY(sessionOut.open(QIODevice::WriteOnly));
        sessionOut.write(QJsonDocument(session).toJson());
        sessionOut.close();
        const auto inserted = m_backend.requestJson("POST", QStringLiteral("/rest/v1/notes"), QJsonObject{{"title", "Long memo"}},
                                                    token, {{"Prefer", "return=representation"}});
        QVERIFY2(inserted.status == 201, inserted.body.constData());
        const QString noteId = inserted.array().first().toObject().value("id").toString();
        const QString recording = writeRecording(QStringLiteral("killed.m4a"), 50 * 1024 * 1024);
        const QString folder = m_dir.filePath(QStringLiteral("killed-app"));
        const QStringList common{"--backend", m_backend.url().toString(), "--anon-key", m_backend.anonKey(),
                                 "--session", sessionFile, "--folder", folder};

        const QString path = userId + QStringLiteral("/voice_memos/") + noteId + QStringLiteral(".m4a");
        // The driver hears of the progress on its main thread, while Qt's network thread keeps sending: on a busy
        // machine the whole body can be out before the kill. The server drops the first complete upload of the
        // object unanswered, so the killed attempt never lands; when the kill came first, the next start's first
        // try is dropped instead and retried.
        QVERIFY(m_backend.injectFault(QJsonObject{{"storage", QStringLiteral("object/audio-recordings/") + path},
                                                  {"method", "POST"}, {"drop", "before"}}));

        // WHEN the app queues it and is killed with SIGKILL halfway through the upload
        QProcess first;
        first.start(QStringLiteral(CORVELLA_UPLOAD_DRIVER),
                    common + QStringList{"--note", noteId, "--recording", recording, "--duration", "3000.4", "--kill-at", "0.5"});
        QVERIFY(first.waitForFinished(120000));
        QCOMPARE(first.exitStatus(), QProcess::CrashExit);
        QVERIFY(first.readAllStandardOutput().isEmpty());
        QCOMPARE(object(m_backend, path, token).status, 404);

        // AND started again
        QProcess second;
        second.start(QStringLiteral(CORVELLA_UPLOAD_DRIVER), common);
        QVERIFY(second.waitForFinished(120000));

        // THEN the job is resumed and lands once: one outcome, one object, the note's columns, no other note
        QCOMPARE(second.exitCode(), 0);
        const QByteArray said = second.readAllStandardOutput();
        QCOMPARE(said, QByteArray("outcome ") + noteId.toUtf8() + " 1 jobs 0\n");
        const auto stored = object(m_backend, path, token);
        QCOMPARE(stored.status, 200);
        QCOMPARE(stored.body.size(), 50 * 1024 * 1024);
        QVERIFY(stored.body == readAll(recording));
        const auto listed = m_backend.requestJson("POST", QStringLiteral("/storage/v1/object/list/audio-recordings"),
                                                  QJsonObject{{"prefix", userId + QStringLiteral("/voice_memos")}}, token);
        QCOMPARE(listed.array().size(), 1);
        const auto rows = m_backend.request("GET", QStringLiteral("/rest/v1/notes?select=id,transcription_status,audio_storage_path,audio_duration_seconds"),
                                            {}, token);
        QCOMPARE(rows.array().size(), 1);
        const QJsonObject row = rows.array().first().toObject();
        QCOMPARE(row.value("transcription_status").toString(), QStringLiteral("awaiting"));
        QCOMPARE(row.value("audio_storage_path").toString(), path);
        QCOMPARE(row.value("audio_duration_seconds").toVariant().toLongLong(), 3000);
    }
};

QTEST_GUILESS_MAIN(TestBackgroundUploadsStandIn)
#include "tst_background_uploads_stand_in.moc"
