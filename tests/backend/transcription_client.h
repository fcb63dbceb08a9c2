/*
 * Wraps the backend fixture's HTTP calls in the steps of a transcription: sign in, upload, pass
 * the returned path to storedRequest(), submit that body and wait on the job's id. User actions
 * carry the user's token, while note and job rows are read with the service key, so a check needs
 * no user. Failures come back as a status, an empty text or an empty object, which the test has to
 * check.
 */
#pragma once

#include "backend_fixture.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

// What the transcription tests do as a client of the stand-in: sign in, upload a recording, make a note,
// submit a job and watch its row.
class TranscriptionClient
{
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;
    using BackendFixture = corvella::test::BackendFixture;

    explicit TranscriptionClient(BackendFixture &backend) : m_backend(backend) {}

    struct User {
        QString token;
        QString id;
    };

    User signIn(const QString &email)
    {
        const QJsonObject session = m_backend.signInSession(email);
        return User{session.value(QStringLiteral("access_token")).toString(), BackendFixture::userIdOf(session)};
    }

    int upload(const User &user, const QString &path, const QByteArray &bytes)
    {
        return m_backend.request("POST", QStringLiteral("/storage/v1/object/audio-recordings/") + path, bytes, user.token,
                                 Headers{{"Content-Type", "audio/wav"}})
            .status;
    }

    // The recording of the user's note, uploaded where the app puts it; answers its storage path, or an empty
    // text when the upload failed.
    QString uploadRecording(const User &user, const QString &noteId, const QByteArray &bytes)
    {
        // Made from the user's and the note's id alone, so a second upload for the same note goes
        // to the same path.
        const QString path = user.id + QStringLiteral("/voice_memo_retries/") + noteId + QStringLiteral(".wav");
        return upload(user, path, bytes) == 200 ? path : QString();
    }

    QString createNote(const User &user, const QJsonObject &values = {})
    {
        QJsonObject row{{"title", QStringLiteral("Voice memo \u2014 Mar 7, 9:05 PM")}, {"original_text", ""}, {"refined_text", ""}};
        // Given values replace the defaults: a title passed in wins over the voice memo one, and
        // other columns are added.
        for (auto it = values.begin(); it != values.end(); ++it)
            row.insert(it.key(), it.value());
        // The Prefer header asks for the new row in the reply, which is where the id is read from.
        // An empty id means no row came back.
        const auto reply = m_backend.requestJson("POST", QStringLiteral("/rest/v1/notes"), row, user.token,
                                                 Headers{{"Prefer", "return=representation"}});
        return reply.array().first().toObject().value(QStringLiteral("id")).toString();
    }

    QJsonObject note(const QString &noteId)
    {
        return m_backend.request("GET", QStringLiteral("/rest/v1/notes?id=eq.") + noteId, {}, m_backend.serviceKey())
            .array()
            .first()
            .toObject();
    }

    // The body the app sends for a recording in storage; extra keys replace or add.
    static QJsonObject storedRequest(const QString &path, const QString &key, const QJsonObject &extra = {})
    {
        QJsonObject body{{"storagePath", path},     {"mimeType", "audio/wav"},          {"durationSeconds", 7.1},
                         {"inputLanguage", "auto"}, {"language", "NONE"},               {"fileName", "voice_memo.mp3"},
                         {"idempotencyKey", key}};
        // insert() replaces a key that exists, so an extra durationSeconds of 0 overrides the 7.1.
        for (auto it = extra.begin(); it != extra.end(); ++it)
            body.insert(it.key(), it.value());
        return body;
    }

    BackendFixture::Reply submit(const User &user, const QJsonObject &body)
    {
        // The whole reply is returned, so a test can check a refusal as well as an accepted job.
        return m_backend.requestJson("POST", QStringLiteral("/functions/v1/transcribe-file"), body, user.token);
    }

    QJsonObject job(const QString &jobId)
    {
        return m_backend.request("GET", QStringLiteral("/rest/v1/transcription_jobs?id=eq.") + jobId, {}, m_backend.serviceKey())
            .array()
            .first()
            .toObject();
    }

    // Polls the job's row until test(row) holds; the last row read either way.
    template<typename Test>
    QJsonObject waitForJob(const QString &jobId, Test test, int timeoutMs = 120000)
    {
        QDeadlineTimer deadline(timeoutMs);
        // Read once before any wait, so a condition that already holds returns at once, even with
        // a timeout of 0.
        QJsonObject row = job(jobId);
        while (!test(row) && !deadline.hasExpired()) {
            // Unlike a plain sleep, qWait() keeps the event loop running between reads.
            QTest::qWait(50);
            row = job(jobId);
        }
        return row;
    }

    QJsonObject waitForEnd(const QString &jobId, int timeoutMs = 120000)
    {
        // Any of three statuses ends the job. After a timeout the row returned can still have
        // another one, so the caller must check it.
        return waitForJob(jobId, [](const QJsonObject &row) {
            const QString status = row.value(QStringLiteral("status")).toString();
            return status == QLatin1String("completed") || status == QLatin1String("error") || status == QLatin1String("cancelled");
        }, timeoutMs);
    }

    bool scriptRecogniser(const QJsonArray &windows)
    {
        return m_backend.requestJson("POST", QStringLiteral("/__hooks/recogniser"), QJsonObject{{"windows", windows}}).status == 200;
    }

private:
    // Held by reference: the fixture must outlive this client.
    BackendFixture &m_backend;
};
