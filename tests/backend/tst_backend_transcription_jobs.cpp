/*
 * Drives a running backend through HTTP requests and a realtime client, then checks the replies
 * together with the job, note and version rows left behind. initTestCase makes the audio files
 * once and starts the shared server; init resets that server and signs both users in before every
 * test row, so a row must not rely on ids or tokens from the one before. A typical test scripts
 * the recogniser, creates a note, uploads a recording, submits a job and waits for its end before
 * reading the note. The script has to be in place before the submit, because stored audio is heard
 * in the background after the reply. aFullQueueAnswersBusy needs other server options and
 * therefore runs a backend of its own.
 */
#include "backend_fixture.h"
#include "realtime_client.h"
#include "speech_media.h"
#include "transcription_client.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using corvella::test::BackendFixture;
namespace media = corvella::test::speech_media;
using User = TranscriptionClient::User;

// Transcription jobs over HTTP: what a job writes, who may start, read, follow and cancel it, and how it
// survives a cancel, a stop and a repeated request. The recogniser is scripted where the words do not matter.
class TestBackendTranscriptionJobs : public QObject
{
    Q_OBJECT

    BackendFixture m_backend;
    // Built from m_backend, so it has to stay declared after it: members are initialised in the
    // order of their declaration.
    TranscriptionClient m_client{m_backend};
    // Holds the audio files that all tests share. Tests only read them, since they are made once
    // and not again between rows; the directory is deleted with this object.
    QTemporaryDir m_media;
    // Both users are assigned anew by init, so their ids and tokens hold for one test row only.
    User m_alice;
    User m_bob;

    // Gives an empty array both for a file that cannot be opened and for one without content, so a
    // misspelt name shows up as zero bytes of audio and not as a failure here.
    QByteArray mediaBytes(const QString &name)
    {
        QFile file(m_media.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Alice's note with her recording uploaded under her id; answers the storage path.
    QString alicesRecording(const QString &media, const QString &noteId)
    {
        return m_client.uploadRecording(m_alice, noteId, mediaBytes(media));
    }

    // Lists the plain files left in the server's work directory. A directory that does not exist
    // gives an empty list too, which counts as cleaned up.
    QStringList workFiles() const
    {
        return QDir(QDir(m_backend.dataDir()).filePath(QStringLiteral("speech-work"))).entryList(QDir::Files);
    }

    // An HLS playlist naming one file of this machine by its path, with a comment line that is not UTF-8 so
    // that the server does not take it for typed text.
    static QByteArray playlistOf(const QString &path)
    {
        // The bytes 0xff and 0xfe never occur in UTF-8, which is what keeps the playlist from
        // passing as text. They sit on a line starting with a single #, which playlist readers
        // skip, so the playlist itself stays well formed. The path goes through encodeName to get
        // the bytes the file system uses.
        return QByteArray("#EXTM3U\n#EXT-X-TARGETDURATION:30\n#\xff\xfe\x80\n#EXTINF:30,\n") + QFile::encodeName(path)
               + QByteArray("\n#EXT-X-ENDLIST\n");
    }

    // Request body for "transcribe". The MIME type is audio/mpeg whatever the bytes are: callers
    // also pass WAV, ADTS and playlists through it.
    static QJsonObject inlineBody(const QByteArray &audio)
    {
        // Base64 is plain ASCII, so fromLatin1 turns it into a string without loss.
        return QJsonObject{{"audioBase64", QString::fromLatin1(audio.toBase64())}, {"mimeType", "audio/mpeg"}, {"inputLanguage", "en"},
                           {"durationSeconds", 3.0}, {"audioQuality", "good"}, {"source", "import"}};
    }

private slots:
    // Qt Test runs this once before the first test. A QSKIP or a failed check in here keeps all
    // the tests of the class from running, so each missing tool or recording is reported once and
    // not by every test.
    void initTestCase()
    {
        if (!media::hasProgram(QStringLiteral("ffmpeg")))
            QSKIP("ffmpeg is needed: run scripts/install-deps.sh");
        const QList<media::Recording> recordings = media::librivoxRecordings();
        if (recordings.isEmpty())
            QSKIP("the librivox recordings of pocketsphinx-testdata are needed: run scripts/install-deps.sh");
        // The second recording is the one in which tests look for the words "young man". Choosing
        // another means changing those expectations in inlineTranscription,
        // audioInTheRequestCompletesAtOnce and playlistsInARequestAreRefused.
        QVERIFY(QFile::copy(recordings.at(1).path, m_media.filePath(QStringLiteral("speech.wav"))));
        QVERIFY(media::silence(m_media.filePath(QStringLiteral("silence.wav")), 4));
        // The length of 150 makes the server cut the file into three windows;
        // cancelStopsAtTheNextWindow expects total_chunks to be 3 and breaks if this is shortened
        // much.
        QVERIFY(media::silence(m_media.filePath(QStringLiteral("three-windows.wav")), 150));
        // Only the source for truncated.m4a below; no test sends it whole.
        QVERIFY(media::convert(recordings.at(0).path, m_media.filePath(QStringLiteral("whole.m4a")), {"-c:a", "aac"}));
        QFile whole(m_media.filePath(QStringLiteral("whole.m4a")));
        QVERIFY(whole.open(QIODevice::ReadOnly));
        QFile truncated(m_media.filePath(QStringLiteral("truncated.m4a")));
        QVERIFY(truncated.open(QIODevice::WriteOnly));
        // Keeps the first half, so a file of 100001 bytes gives 50000. ffmpeg by default writes
        // the index of an MP4 file after the audio data, so the half that is kept lacks it and
        // cannot be decoded. Buffered bytes reach the disk when the QFile is destroyed at the end
        // of this function, before any test reads the file.
        truncated.write(whole.read(whole.size() / 2));
        // Opening for writing creates the file, and the temporary QFile closes it at the end of
        // the statement, which leaves a file of zero bytes.
        QFile(m_media.filePath(QStringLiteral("zero.wav"))).open(QIODevice::WriteOnly);
        // Speech as ADTS, which a playlist can name as a segment.
        QVERIFY(media::convert(recordings.at(1).path, m_media.filePath(QStringLiteral("speech.aac")), {"-c:a", "aac"}));
        // Comes last, so that a skip or a failed file above ends the run before a server is
        // started.
        QVERIFY(m_backend.start());
    }

    // Qt Test calls this before each data row as well as before each plain test function.
    void init()
    {
        // The reset goes before the sign-ins, so that the tokens belong to the state the test will
        // see. Tests that count rows depend on it: repeatedKeyGetsTheRunningJob expects exactly
        // one job for Alice.
        QVERIFY(m_backend.reset());
        m_alice = m_client.signIn(QStringLiteral("alice@example.com"));
        m_bob = m_client.signIn(QStringLiteral("bob@example.com"));
    }

    // The recordings bucket exists from the start: a user writes only under their own id, and a second upload
    // to the same path replaces the first only when asked to.
    void recordingsBucketKeepsUploadsApart()
    {
        // The folder right after the bucket name is the owner's id, and access is decided by it:
        // the same kind of request gets 200 under Alice's id and 403 under Bob's further down.
        const QString own = "/storage/v1/object/audio-recordings/" + m_alice.id + "/voice_memo_retries/n.mp3";
        const TranscriptionClient::Headers audio{{"Content-Type", "audio/mpeg"}};
        QCOMPARE(m_backend.request("POST", own, "first", m_alice.token, audio).status, 200);
        QCOMPARE(m_backend.request("POST", own, "second", m_alice.token, audio).status, 409);
        // The same path and body as the refused upload above; only the x-upsert header differs, so
        // the change from 409 to 200 is due to it alone.
        QCOMPARE(m_backend.request("POST", own, "second", m_alice.token, audio + TranscriptionClient::Headers{{"x-upsert", "true"}}).status, 200);
        QCOMPARE(m_backend.request("POST", "/storage/v1/object/audio-recordings/" + m_bob.id + "/n.mp3", "x", m_alice.token, audio).status, 403);
        // The object does exist, as the uploads above put it there. Another user is told 404 and
        // not 403, so the answer does not reveal that the path is in use.
        QCOMPARE(m_backend.request("GET", own, {}, m_bob.token).status, 404);
    }

    // "transcribe" answers what was said, "" for silence, and an error for audio it cannot read.
    void inlineTranscription_data()
    {
        // The "heard" column holds a fragment of the transcript, not the whole. Left empty with
        // status 200 it demands an empty transcript; with status 422 it is not looked at.
        QTest::addColumn<QString>("media");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("heard");
        QTest::newRow("speech") << "speech.wav" << 200 << "young man";
        // An empty media name selects the literal bytes "hello world" in place of a file.
        QTest::newRow("typed text stands for speech") << "" << 200 << "hello world";
        QTest::newRow("silence") << "silence.wav" << 200 << "";
        QTest::newRow("truncated") << "truncated.m4a" << 422 << "";
    }

    // Sets no recogniser script, because the words heard in the audio are what is being checked.
    void inlineTranscription()
    {
        QFETCH(QString, media);
        QFETCH(int, status);
        QFETCH(QString, heard);
        // Bytes that are valid text are taken by the server as the words spoken, which gives a
        // predictable transcript without any recording.
        const QByteArray audio = media.isEmpty() ? QByteArray("hello world") : mediaBytes(media);
        const QJsonObject body{{"audioBase64", QString::fromLatin1(audio.toBase64())}, {"mimeType", "audio/mp4"}, {"inputLanguage", "my"},
                               {"durationSeconds", 3.0}, {"audioQuality", "good"}, {"source", "recording"}};
        const auto reply = m_backend.requestJson("POST", "/functions/v1/transcribe", body, m_alice.token);
        QCOMPARE(reply.status, status);
        if (status == 200) {
            // Every string contains the empty string, so contains alone would accept any
            // transcript for the silent row. The empty expectation is therefore compared
            // separately.
            QVERIFY2(heard.isEmpty() ? reply.object().value("transcript").toString().isEmpty()
                                     : reply.object().value("transcript").toString().contains(heard),
                     reply.body.constData());
            // The request gave "my" as its input language and the reply still says "en", for
            // silence as well, so this field is no echo of the request.
            QCOMPARE(reply.object().value("spokenLanguage").toString(), QStringLiteral("en"));
        } else {
            QVERIFY(!reply.object().value("error").toString().isEmpty());
        }
        // Clean-up may finish just after the answer, and a job of an earlier case may still be running.
        QTRY_VERIFY_WITH_TIMEOUT(workFiles().isEmpty(), 20000);
    }

    // A repeated idempotency key answers what its first request heard, without hearing the audio again; another
    // key, or the same key of another user, is heard afresh.
    void aRepeatedKeyAnswersTheFirstTranscript()
    {
        // Varies only the words and the key. As the audio is typed text, the transcript shows
        // which request was really heard.
        const auto bodyOf = [](const QByteArray &said, const QString &key) {
            return QJsonObject{{"audioBase64", QString::fromLatin1(said.toBase64())}, {"mimeType", "audio/mp4"}, {"inputLanguage", "auto"},
                               {"durationSeconds", 3.0}, {"audioQuality", "good"}, {"source", "chat_voice"}, {"idempotencyKey", key}};
        };
        const auto first = m_backend.requestJson("POST", "/functions/v1/transcribe", bodyOf("first words", "chatvoice:a"), m_alice.token);
        QCOMPARE(first.status, 200);
        QVERIFY2(first.object().value("transcript").toString().contains("first words"), first.body.constData());
        // Sends other words under the used key on purpose. Had the server listened again, the
        // transcript would hold "other words" and the comparison with the first answer would fail.
        const auto again = m_backend.requestJson("POST", "/functions/v1/transcribe", bodyOf("other words", "chatvoice:a"), m_alice.token);
        QCOMPARE(again.status, 200);
        QCOMPARE(again.object().value("transcript"), first.object().value("transcript"));
        // The same audio as the request before with a fresh key, which shows that the earlier
        // answer came from the key and not from the audio.
        const auto other = m_backend.requestJson("POST", "/functions/v1/transcribe", bodyOf("other words", "chatvoice:b"), m_alice.token);
        QVERIFY2(other.object().value("transcript").toString().contains("other words"), other.body.constData());
        QTRY_VERIFY_WITH_TIMEOUT(workFiles().isEmpty(), 20000);
    }

    // "refine" echoes the style it was given and names it from the catalogue or the caller's own custom
    // styles; another user's custom style, or an id nobody has, has no name.
    void refineEchoesAndNamesTheStyle_data()
    {
        // "own" and "bobs" are placeholders: the real ids exist only once the test has created the
        // styles, so the test swaps them in. "email" and "nobody" are sent as they stand.
        QTest::addColumn<QString>("styleId");
        QTest::addColumn<QString>("name");
        QTest::newRow("a catalogue template") << "email" << "Email";
        QTest::newRow("the caller's custom style") << "own" << "Alice's style";
        QTest::newRow("another user's custom style") << "bobs" << "";
        QTest::newRow("an unknown id") << "nobody" << "";
    }

    void refineEchoesAndNamesTheStyle()
    {
        QFETCH(QString, styleId);
        QFETCH(QString, name);
        // Both styles are created for every row, so in the row for Bob's style the id does exist
        // and only its owner differs. The Prefer header asks for the created row in the reply,
        // which is where the id is read from.
        const auto own = m_backend.requestJson("POST", "/rest/v1/user_styles", QJsonObject{{"name", "Alice's style"}},
                                               m_alice.token, {{"Prefer", "return=representation"}});
        const auto bobs = m_backend.requestJson("POST", "/rest/v1/user_styles", QJsonObject{{"name", "Bob's style"}},
                                                m_bob.token, {{"Prefer", "return=representation"}});
        QVERIFY2(own.status < 300 && bobs.status < 300, own.body.constData());
        // From here on styleId holds the id that is sent, and the echo below is compared with that
        // id and not with the placeholder.
        if (styleId == QLatin1String("own"))
            styleId = own.json().array().first().toObject().value("id").toString();
        else if (styleId == QLatin1String("bobs"))
            styleId = bobs.json().array().first().toObject().value("id").toString();

        const auto reply = m_backend.requestJson("POST", "/functions/v1/refine", QJsonObject{{"text", "so we agreed"}, {"styleId", styleId}, {"language", "fr"}},
                                                 m_alice.token);
        QCOMPARE(reply.status, 200);
        // Shows each step on "so we agreed": a capital letter, a closing full stop and the
        // language code "fr" in front. The title is made from the same sentence but carries
        // neither the prefix nor the full stop.
        QCOMPARE(reply.object().value("text").toString(), QStringLiteral("[fr] So we agreed."));
        QCOMPARE(reply.object().value("title").toString(), QStringLiteral("So we agreed"));
        // Holds for the foreign and the unknown style too: they are not refused, the reply just
        // has an empty name for them.
        QCOMPARE(reply.object().value("styleId").toString(), styleId);
        QCOMPARE(reply.object().value("styleName").toString(), name);
    }

    // Audio in the request is heard at once: the reply names the finished note and a completed job.
    void audioInTheRequestCompletesAtOnce()
    {
        const QJsonObject body{{"audioBase64", QString::fromLatin1(mediaBytes(QStringLiteral("speech.wav")).toBase64())},
                               {"transcriptionMode", "simple"}, {"mimeType", "audio/wav"}, {"durationSeconds", 3.0},
                               {"inputLanguage", "auto"}, {"language", "en"}, {"fileName", "interview.wav"}, {"idempotencyKey", "import:1"}};
        const auto reply = m_client.submit(m_alice, body);
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.object().value("status").toString(), QStringLiteral("completed"));
        const QJsonObject note = m_client.note(reply.object().value("noteId").toString());
        QCOMPARE(note.value("user_id").toString(), m_alice.id);
        QVERIFY2(note.value("original_text").toString().contains(QStringLiteral("young man")), qPrintable(note.value("original_text").toString()));
        // Only the closing full stop is compared, because the exact words come from hearing a real
        // recording and not from a script.
        QVERIFY(note.value("refined_text").toString().endsWith(QLatin1Char('.')));
        QVERIFY(!note.value("segments").toArray().isEmpty());
        // Although the reply already says completed, a job row is kept as well, and it has to
        // point at the note the reply named.
        const QJsonObject job = m_client.job(reply.object().value("jobId").toString());
        QCOMPARE(job.value("status").toString(), QStringLiteral("completed"));
        QCOMPARE(job.value("note_id").toString(), note.value("id").toString());
        // Clean-up may finish just after the answer, and a job of an earlier case may still be running.
        QTRY_VERIFY_WITH_TIMEOUT(workFiles().isEmpty(), 20000);
    }

    // A first transcription of a voice memo fills its texts, ends its wait and replaces only a default title.
    void firstTranscriptionFillsTheMemo_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("expectedTitle");
        // A default title, in either language, gives way to the words heard, here the refined text
        // without its full stop. A title the user typed stays.
        QTest::newRow("default title") << QStringLiteral("Voice memo \u2014 Mar 7, 9:05 PM") << "Hello from the kitchen";
        QTest::newRow("burmese default title") << QStringLiteral("အသံမှတ်စု \u2014 Mar 7") << "Hello from the kitchen";
        QTest::newRow("user's title") << "Shopping" << "Shopping";
    }

    // The request combines isAppend with firstTranscription. That pair fills the note's texts
    // instead of adding to them, so no separator line appears in the results, unlike in
    // appendKeepsTheOldVersion.
    void firstTranscriptionFillsTheMemo()
    {
        QFETCH(QString, title);
        QFETCH(QString, expectedTitle);
        // One script entry is enough, as this recording is heard in a single window; the check for
        // one segment below rests on the same fact.
        QVERIFY(m_client.scriptRecogniser({QJsonObject{{"text", "hello from the kitchen"}}}));
        const QString noteId = m_client.createNote(m_alice, {{"title", title}, {"transcription_status", "awaiting"}});
        const QString path = alicesRecording(QStringLiteral("speech.wav"), noteId);
        const auto reply = m_client.submit(m_alice, TranscriptionClient::storedRequest(path, "vm:" + noteId + ":0-0",
                                                                                         {{"isAppend", true}, {"appendToNoteId", noteId},
                                                                                          {"firstTranscription", true}, {"language", ""}}));
        QCOMPARE(reply.status, 200);
        // Stored audio is answered while the job is still going on, so the note may be read only
        // after waitForEnd returns.
        QCOMPARE(reply.object().value("status").toString(), QStringLiteral("processing"));
        QCOMPARE(reply.object().value("noteId").toString(), noteId);
        const QJsonObject job = m_client.waitForEnd(reply.object().value("jobId").toString());
        QCOMPARE(job.value("status").toString(), QStringLiteral("completed"));
        const QJsonObject note = m_client.note(noteId);
        QCOMPARE(note.value("title").toString(), expectedTitle);
        QCOMPARE(note.value("original_text").toString(), QStringLiteral("hello from the kitchen"));
        QCOMPARE(note.value("refined_text").toString(), QStringLiteral("Hello from the kitchen."));
        // The request sent an empty language and the note was created without one; it ends up with
        // the word NONE and not with an empty value.
        QCOMPARE(note.value("language").toString(), QStringLiteral("NONE"));
        QCOMPARE(note.value("segments").toArray().size(), 1);
        // No longer a memo waiting for its words.
        QVERIFY(note.value("transcription_status").isNull());
    }

    // Appending adds the words after the note's own, refines only them, keeps the title and the old version.
    void appendKeepsTheOldVersion()
    {
        QVERIFY(m_client.scriptRecogniser({QJsonObject{{"text", "and one more thing"}}}));
        // The note starts with both texts, a title and a language, so that each of them can be
        // seen to survive or grow.
        const QString noteId = m_client.createNote(m_alice, {{"title", "Plans"}, {"original_text", "first part"},
                                                             {"refined_text", "First part."}, {"language", "en"}});
        const QString path = alicesRecording(QStringLiteral("speech.wav"), noteId);
        // Leaves out firstTranscription, and that is what turns the job into a true append.
        const auto reply = m_client.submit(m_alice, TranscriptionClient::storedRequest(path, "append:1",
                                                                                         {{"isAppend", true}, {"appendToNoteId", noteId}, {"language", ""}}));
        QCOMPARE(m_client.waitForEnd(reply.object().value("jobId").toString()).value("status").toString(), QStringLiteral("completed"));
        const QJsonObject note = m_client.note(noteId);
        QCOMPARE(note.value("original_text").toString(), QStringLiteral("first part\n\n---\n\nand one more thing"));
        // The old part keeps its wording and only the new words were refined: "and one more thing"
        // gained its capital letter and full stop, while "First part." was not touched.
        QCOMPARE(note.value("refined_text").toString(), QStringLiteral("First part.\n\n---\n\nAnd one more thing."));
        QCOMPARE(note.value("title").toString(), QStringLiteral("Plans"));
        // The request's empty language does not overwrite the "en" the note already had.
        QCOMPARE(note.value("language").toString(), QStringLiteral("en"));
        // Exactly one version is kept, and it holds the refined text from before the append, so
        // the user can get back to it.
        const auto versions = m_backend.request("GET", "/rest/v1/note_versions?note_id=eq." + noteId, {}, m_alice.token).array();
        QCOMPARE(versions.size(), 1);
        QCOMPARE(versions.first().toObject().value("refined_text").toString(), QStringLiteral("First part."));
    }

    // Nobody can start a job on, read, follow, cancel or write into what is another user's.
    void ownershipRefusals_data()
    {
        // The expected statuses follow a pattern: a malformed id or path gets 400, a well-formed
        // one that belongs to somebody else gets 403, and cancelling a foreign job gets 404.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("status");
        QTest::newRow("bob's recording") << "others-path" << 403;
        QTest::newRow("a path climbing out") << "dotdot-path" << 400;
        QTest::newRow("own note pointing at bob's upload") << "borrowed-note-path" << 403;
        QTest::newRow("append to bob's note") << "others-append" << 403;
        QTest::newRow("append to a non-uuid") << "bad-append-id" << 400;
        QTest::newRow("cancel bob's job") << "cancel-others" << 404;
        QTest::newRow("cancel a non-uuid") << "cancel-bad-id" << 400;
        QTest::newRow("write a job row") << "insert-job" << 403;
        QTest::newRow("change a job row") << "update-job" << 403;
        QTest::newRow("version of bob's note") << "version-others" << 403;
        QTest::newRow("embed bob's note") << "embed-others" << 403;
    }

    // Bob always has a note, an upload and a running job before Alice's request is made, so each
    // refusal concerns something that really exists. Each kind in the table needs a branch in the
    // chain below; without one no request would be sent and the default reply would be compared.
    void ownershipRefusals()
    {
        QFETCH(QString, kind);
        QFETCH(int, status);
        // The delay of 60000 ms keeps Bob's job unfinished until the end of the test, where its
        // status is checked.
        QVERIFY(m_client.scriptRecogniser({QJsonObject{{"text", "private words"}, {"delay_ms", 60000}}}));
        const QString bobsNote = m_client.createNote(m_bob);
        const QString bobsPath = m_client.uploadRecording(m_bob, bobsNote, mediaBytes("speech.wav"));
        QVERIFY(!bobsPath.isEmpty());
        const auto bobsJob = m_client.submit(m_bob, TranscriptionClient::storedRequest(bobsPath, "bob:1"));
        const QString bobsJobId = bobsJob.object().value("jobId").toString();
        QVERIFY(!bobsJobId.isEmpty());
        const QString alicesNote = m_client.createNote(m_alice);
        const QString alicesPath = alicesRecording("speech.wav", alicesNote);

        BackendFixture::Reply reply;
        if (kind == "others-path") {
            reply = m_client.submit(m_alice, TranscriptionClient::storedRequest(bobsPath, "a:1"));
        } else if (kind == "dotdot-path") {
            // The path begins with Alice's own id and climbs out again, so a check of the first
            // folder alone would let it through. It has to be refused for its shape, hence 400 and
            // not 403.
            reply = m_client.submit(m_alice, TranscriptionClient::storedRequest(m_alice.id + "/../" + bobsPath, "a:1"));
        } else if (kind == "borrowed-note-path") {
            // Alice may store Bob's path in a note of her own, as the check for a note id shows.
            // What must fail is the job: a note that mentions a path gives no right to the
            // recording.
            const QString note = m_client.createNote(m_alice, {{"audio_storage_path", bobsPath}});
            QVERIFY(!note.isEmpty());
            reply = m_client.submit(m_alice, TranscriptionClient::storedRequest(bobsPath, "a:1"));
        } else if (kind == "others-append") {
            reply = m_client.submit(m_alice, TranscriptionClient::storedRequest(alicesPath, "a:1", {{"isAppend", true}, {"appendToNoteId", bobsNote}}));
        } else if (kind == "bad-append-id") {
            // The id is text that would change the meaning of a query if it were pasted into one.
            // It has to be turned down as no uuid.
            reply = m_client.submit(m_alice, TranscriptionClient::storedRequest(alicesPath, "a:1", {{"isAppend", true}, {"appendToNoteId", "1 OR 1=1"}}));
        } else if (kind == "cancel-others") {
            reply = m_backend.requestJson("POST", "/rest/v1/rpc/cancel_transcription_job", QJsonObject{{"p_job_id", bobsJobId}}, m_alice.token);
        } else if (kind == "cancel-bad-id") {
            reply = m_backend.requestJson("POST", "/rest/v1/rpc/cancel_transcription_job", QJsonObject{{"p_job_id", "x"}}, m_alice.token);
        } else if (kind == "insert-job") {
            reply = m_backend.requestJson("POST", "/rest/v1/transcription_jobs", QJsonObject{{"status", "completed"}}, m_alice.token);
        } else if (kind == "update-job") {
            // Bob's own token is used on Bob's own job. The 403 thus means that users may not
            // change job rows at all, not merely that the row belongs to someone else.
            reply = m_backend.requestJson("PATCH", "/rest/v1/transcription_jobs?id=eq." + bobsJobId, QJsonObject{{"status", "completed"}}, m_bob.token);
        } else if (kind == "version-others") {
            reply = m_backend.requestJson("POST", "/rest/v1/note_versions", QJsonObject{{"note_id", bobsNote}, {"refined_text", "x"}}, m_alice.token);
        } else if (kind == "embed-others") {
            reply = m_backend.requestJson("POST", "/functions/v1/embed", QJsonObject{{"text", "x"}, {"noteId", bobsNote}}, m_alice.token);
        }
        QCOMPARE(reply.status, status);
        // Bob's job runs on untouched.
        const QString bobsStatus = m_client.job(bobsJobId).value("status").toString();
        // Either status is fine, as the job may or may not have reached its first window by now;
        // both mean that it has not ended.
        QVERIFY2(bobsStatus == "processing" || bobsStatus == "transcribing", qPrintable(bobsStatus));
        // Ends the job with the long delay so that it does not run on into the following rows, and
        // shows that the call refused to Alice works for the owner.
        QVERIFY(m_backend.requestJson("POST", "/rest/v1/rpc/cancel_transcription_job", QJsonObject{{"p_job_id", bobsJobId}}, m_bob.token).status == 200);
    }

    // Job rows and versions read back only for their owner, and the job's feed reaches only its owner.
    void readsAndFeedReachTheOwnerOnly()
    {
        // The delay gives both clients time to join before the job ends, because a feed carries
        // only the changes made after joining.
        QVERIFY(m_client.scriptRecogniser({QJsonObject{{"text", "private words"}, {"delay_ms", 300}}}));
        RealtimeClient bob(m_backend);
        RealtimeClient alice(m_backend);
        QVERIFY(bob.connected() && alice.connected());
        const QString noteId = m_client.createNote(m_bob);
        const QString path = m_client.uploadRecording(m_bob, noteId, mediaBytes("speech.wav"));
        QVERIFY(!path.isEmpty());
        QCOMPARE(m_backend.requestJson("POST", "/rest/v1/note_versions", QJsonObject{{"note_id", noteId}, {"refined_text", "old"}}, m_bob.token).status, 201);
        const QString jobId = m_client.submit(m_bob, TranscriptionClient::storedRequest(path, "bob:feed")).object().value("jobId").toString();
        const QJsonArray changes{QJsonObject{{"event", "UPDATE"}, {"schema", "public"}, {"table", "transcription_jobs"}, {"filter", "id=eq." + jobId}}};
        const QString topic = "realtime:vm-retry-job-" + jobId;
        QCOMPARE(bob.join(topic, m_bob.token, changes, "1").value("payload").toObject().value("status").toString(), QStringLiteral("ok"));
        // Alice's join is accepted although the job is not hers. The protection lies in what is
        // delivered, so the test has to check for silence and not for a refused join.
        QCOMPARE(alice.join(topic, m_alice.token, changes, "1").value("payload").toObject().value("status").toString(), QStringLiteral("ok"));
        QCOMPARE(m_client.waitForEnd(jobId).value("status").toString(), QStringLiteral("completed"));
        QVERIFY(!bob.waitFor("postgres_changes").isEmpty());
        // The job has ended and Bob has his event by now, so a short wait is enough to tell that
        // nothing is coming for Alice.
        QVERIFY(alice.waitFor("postgres_changes", {}, 500).isEmpty());
        QVERIFY(m_backend.request("GET", "/rest/v1/transcription_jobs?id=eq." + jobId, {}, m_alice.token).array().isEmpty());
        QVERIFY(m_backend.request("GET", "/rest/v1/note_versions?note_id=eq." + noteId, {}, m_alice.token).array().isEmpty());
        // The same query as Alice's, asked by the owner. It proves that the row exists and the
        // filter matches, so her empty result comes from ownership.
        QCOMPARE(m_backend.request("GET", "/rest/v1/transcription_jobs?id=eq." + jobId, {}, m_bob.token).array().size(), 1);
    }

    // GIVEN a job of three windows WHEN it is cancelled after the first THEN it stops there and writes nothing.
    void cancelStopsAtTheNextWindow()
    {
        // One script entry for each window. The 1500 ms of the second leave room for the cancel to
        // arrive while that window is still being heard.
        QVERIFY(m_client.scriptRecogniser({QJsonObject{{"text", "one"}, {"delay_ms", 200}}, QJsonObject{{"text", "two"}, {"delay_ms", 1500}},
                                           QJsonObject{{"text", "three"}, {"delay_ms", 200}}}));
        const QString noteId = m_client.createNote(m_alice);
        const QString path = alicesRecording("three-windows.wav", noteId);
        const QString jobId = m_client.submit(m_alice, TranscriptionClient::storedRequest(path, "vm:c", {{"isAppend", true}, {"appendToNoteId", noteId},
                                                                                                        {"firstTranscription", true}}))
                                  .object().value("jobId").toString();
        // Waits for the first window to be counted, so that the cancel comes in the middle of the
        // job and not before it began. The checks below read this returned row, not a later one.
        const QJsonObject running = m_client.waitForJob(jobId, [](const QJsonObject &row) { return row.value("completed_chunks").toInt() >= 1; });
        QCOMPARE(running.value("total_chunks").toInt(), 3);
        QCOMPARE(running.value("status").toString(), QStringLiteral("transcribing"));
        const auto cancelled = m_backend.requestJson("POST", "/rest/v1/rpc/cancel_transcription_job", QJsonObject{{"p_job_id", jobId}}, m_alice.token);
        QCOMPARE(cancelled.status, 200);
        QCOMPARE(cancelled.body.trimmed(), QByteArray("true"));
        // Longer than the 1500 + 200 ms the two remaining windows would take, so a job that
        // ignored the cancel would have finished and written its text by the time the row is read.
        QTest::qWait(2500);
        const QJsonObject row = m_client.job(jobId);
        QCOMPARE(row.value("status").toString(), QStringLiteral("cancelled"));
        // The window that was being heard when the cancel came is not counted: the number stays at
        // 1.
        QCOMPARE(row.value("completed_chunks").toInt(), 1);
        QCOMPARE(m_client.note(noteId).value("original_text").toString(), QString());
        const auto again = m_backend.requestJson("POST", "/rest/v1/rpc/cancel_transcription_job", QJsonObject{{"p_job_id", jobId}}, m_alice.token);
        // The call still succeeds on a job that has already ended, but answers false because there
        // was nothing left to cancel.
        QCOMPARE(again.body.trimmed(), QByteArray("false"));
    }

    // A playlist in a request names files of the server's disk: it is refused as unreadable audio before any
    // of them is opened, with the same answer whether the file it names exists or not, and the speech of a
    // file it names never comes back.
    void playlistsInARequestAreRefused_data()
    {
        QTest::addColumn<QString>("function");
        QTest::newRow("transcribe") << "transcribe";
        QTest::newRow("transcribe-file") << "transcribe-file";
    }
    void playlistsInARequestAreRefused()
    {
        QFETCH(QString, function);
        // GIVEN a recording on the server's disk whose words the recogniser hears
        const QString outside = m_media.filePath(QStringLiteral("speech.aac"));
        // Checked first, because finding no words in the refused replies would prove nothing if
        // the recogniser could not hear this file to begin with.
        const auto direct = m_backend.requestJson("POST", "/functions/v1/transcribe", inlineBody(mediaBytes("speech.aac")), m_alice.token);
        QCOMPARE(direct.status, 200);
        QVERIFY2(direct.object().value("transcript").toString().contains("young man"), direct.body.constData());
        // Wraps the same bytes in the body each function expects. The import key contains the
        // length of the audio: "not-there.aac" is three characters longer than "speech.aac", so
        // the two playlists get different keys and neither request can be answered from the
        // other's job.
        const auto body = [&](const QByteArray &audio) {
            if (function == QLatin1String("transcribe"))
                return inlineBody(audio);
            return QJsonObject{{"audioBase64", QString::fromLatin1(audio.toBase64())}, {"mimeType", "audio/mpeg"},
                               {"durationSeconds", 3.0}, {"inputLanguage", "en"}, {"language", "NONE"}, {"fileName", "song.mp3"},
                               {"idempotencyKey", QStringLiteral("import:") + QString::number(audio.size())}};
        };

        // WHEN a playlist naming it, and one naming a file that is not there, are sent as audio
        const auto named = m_backend.requestJson("POST", "/functions/v1/" + function, body(playlistOf(outside)), m_alice.token);
        // Sent to the same function as the first playlist and built the same way, with only the
        // file name changed, so a difference between the replies could come only from whether the
        // file exists.
        const auto missing = m_backend.requestJson("POST", "/functions/v1/" + function,
                                                   body(playlistOf(m_media.filePath(QStringLiteral("not-there.aac")))), m_alice.token);

        // THEN both are refused alike and nothing of the recording comes back
        QCOMPARE(named.status, 422);
        QCOMPARE(missing.status, 422);
        QVERIFY2(!named.body.contains("young") && !named.body.contains("man"), named.body.constData());
        // Equal error texts keep a caller from finding out which files the server's disk holds.
        QCOMPARE(named.object().value("error"), missing.object().value("error"));
        // The machine-readable code is compared for "transcribe" only; "transcribe-file" is held
        // to the status and the error text.
        if (function == QLatin1String("transcribe"))
            QCOMPARE(named.object().value("code").toString(), QStringLiteral("bad_audio"));
        QTRY_VERIFY_WITH_TIMEOUT(workFiles().isEmpty(), 20000);
    }

    // The server's programs run on a bounded pool: with its one worker busy and its one place in the queue
    // taken, every function that would start a program answers 503 with Retry-After at once, and starts
    // nothing; once the work has ended they are taken again.
    void aFullQueueAnswersBusy_data()
    {
        QTest::addColumn<QString>("function");
        QTest::newRow("transcribe") << "transcribe";
        QTest::newRow("transcribe-file from storage") << "transcribe-file";
        QTest::newRow("import-document") << "import-document";
        QTest::newRow("image-to-text") << "image-to-text";
    }
    void aFullQueueAnswersBusy()
    {
        QFETCH(QString, function);
        // A separate server, since these limits would disturb the other tests. One worker and one
        // queue place mean that two jobs fill it, and the unusual value 7 can be recognised again
        // in the Retry-After header.
        BackendFixture busy({QStringLiteral("--process-workers"), QStringLiteral("1"), QStringLiteral("--process-queue"),
                             QStringLiteral("1"), QStringLiteral("--process-retry-after"), QStringLiteral("7")});
        QVERIFY(busy.start());
        TranscriptionClient client(busy);
        const User alice = client.signIn(QStringLiteral("alice@example.com"));
        // GIVEN two slow jobs: one on the worker, one waiting in the queue
        QVERIFY(client.scriptRecogniser({QJsonObject{{"text", "slow"}, {"delay_ms", 60000}}}));
        QStringList jobs;
        // The keys have to differ: repeating a key while its job runs gives back that same job, so
        // the second submit would leave the queue place free. Both are accepted with 200, one
        // taking the worker and the other the queue.
        for (const QString &key : {QStringLiteral("vm:a"), QStringLiteral("vm:b")}) {
            const QString noteId = client.createNote(alice);
            const QString path = client.uploadRecording(alice, noteId, mediaBytes("silence.wav"));
            const auto reply = client.submit(alice, TranscriptionClient::storedRequest(path, key));
            QCOMPARE(reply.status, 200);
            jobs << reply.object().value("jobId").toString();
        }
        // Names its return type because the branches return braced lists, from which a lambda
        // cannot deduce one. The last return serves "transcribe-file", which needs a note and an
        // upload before its request can be built.
        const auto requestOf = [&]() -> QPair<QString, QJsonObject> {
            if (function == QLatin1String("transcribe"))
                return {"transcribe", inlineBody(mediaBytes("speech.wav"))};
            if (function == QLatin1String("import-document"))
                return {"import-document", QJsonObject{{"fileBase64", QString::fromLatin1(QByteArray("Meeting notes.").toBase64())},
                                                       {"mimeType", "text/plain"}, {"fileName", "notes.txt"}}};
            // The page is not a real image. That does no harm here: the first request is refused
            // for lack of room, and the later one only has to get some answer other than busy.
            if (function == QLatin1String("image-to-text"))
                return {"image-to-text", QJsonObject{{"pages", QJsonArray{QJsonObject{{"imageBase64", QString::fromLatin1(mediaBytes("silence.wav").toBase64())}}}},
                                                     {"language", "en"}, {"batchId", "b1"}}};
            const QString noteId = client.createNote(alice);
            return {"transcribe-file", TranscriptionClient::storedRequest(client.uploadRecording(alice, noteId, mediaBytes("silence.wav")), "vm:c")};
        };
        // The request is built once and then used both for the refusal and for the retries, so the
        // same request is seen to be refused and later taken.
        const auto [name, request] = requestOf();
        const qsizetype jobsBefore = busy.request("GET", "/rest/v1/transcription_jobs?select=id", {}, busy.serviceKey()).array().size();

        // WHEN one more request comes
        const auto refused = busy.requestJson("POST", "/functions/v1/" + name, request, alice.token);

        // THEN it is told to come back later, and nothing of it was started
        QCOMPARE(refused.status, 503);
        // The value given to --process-retry-after when this server was started.
        QCOMPARE(refused.header("Retry-After"), QByteArray("7"));
        QCOMPARE(refused.object().value("code").toString(), QStringLiteral("busy"));
        // Compared with the count taken just before the request, so a refused "transcribe-file"
        // must not leave a job row behind.
        QCOMPARE(busy.request("GET", "/rest/v1/transcription_jobs?select=id", {}, busy.serviceKey()).array().size(), jobsBefore);

        // AND once the jobs have ended, the same request is taken
        for (const QString &jobId : std::as_const(jobs))
            QCOMPARE(busy.requestJson("POST", "/rest/v1/rpc/cancel_transcription_job", QJsonObject{{"p_job_id", jobId}}, alice.token).status, 200);
        // Replaces the slow script, so that the retried request is not held up by the delay of
        // 60000 ms.
        QVERIFY(client.scriptRecogniser({QJsonObject{{"text", "quick"}, {"delay_ms", 0}}}));
        BackendFixture::Reply taken;
        // Sends the whole request again at each poll until one is answered. Any answer whose code
        // is not busy counts as taken, even an error about the content, while status 0 is not
        // accepted as an answer.
        const auto takenNow = [&] {
            taken = busy.requestJson("POST", "/functions/v1/" + name, request, alice.token);
            return taken.status != 0 && taken.object().value("code").toString() != QLatin1String("busy");
        };
        QTRY_VERIFY_WITH_TIMEOUT(takenNow(), 20000);
    }

    // A recogniser failure in a later window ends the job in an error that keeps the count reached and leaves
    // the note as it was.
    void recogniserFailureEndsTheJob()
    {
        // The first window succeeds and the second fails, so the job has progress to keep when it
        // ends.
        QVERIFY(m_client.scriptRecogniser({QJsonObject{{"text", "one"}}, QJsonObject{{"failure", "decoder gave up"}}}));
        const QString noteId = m_client.createNote(m_alice);
        const QString path = alicesRecording("three-windows.wav", noteId);
        const QString jobId = m_client.submit(m_alice, TranscriptionClient::storedRequest(path, "vm:f", {{"isAppend", true}, {"appendToNoteId", noteId},
                                                                                                        {"firstTranscription", true}}))
                                  .object().value("jobId").toString();
        const QJsonObject row = m_client.waitForEnd(jobId);
        QCOMPARE(row.value("status").toString(), QStringLiteral("error"));
        QCOMPARE(row.value("error_message").toString(), QStringLiteral("Transcription failed"));
        // The row carries two texts: a general message and, apart from it, the recogniser's own
        // words.
        QCOMPARE(row.value("error_detail").toString(), QStringLiteral("decoder gave up"));
        QCOMPARE(row.value("completed_chunks").toInt(), 1);
        // The words of the first window had been heard by then, yet nothing of them is written:
        // the note gets its text from a job that completes, not window by window.
        QCOMPARE(m_client.note(noteId).value("original_text").toString(), QString());
    }

    // The same key while the job runs gets that job; once it has ended, the key starts a new one.
    void repeatedKeyGetsTheRunningJob()
    {
        // The delay of 1000 ms keeps the first job running while the key is repeated. The second
        // entry is meant for the job started after the first has ended.
        QVERIFY(m_client.scriptRecogniser({QJsonObject{{"text", "first"}, {"delay_ms", 1000}}, QJsonObject{{"text", "second"}}}));
        const QString noteId = m_client.createNote(m_alice);
        const QString path = alicesRecording("speech.wav", noteId);
        // The one body is submitted three times without a change, so the differing outcomes depend
        // only on the state of the job behind its key.
        const QJsonObject body = TranscriptionClient::storedRequest(path, "vm:" + noteId + ":0-0", {{"isAppend", true}, {"appendToNoteId", noteId},
                                                                                                    {"firstTranscription", true}});
        const QString first = m_client.submit(m_alice, body).object().value("jobId").toString();
        const auto repeated = m_client.submit(m_alice, body);
        QCOMPARE(repeated.object().value("jobId").toString(), first);
        // Counts the rows too, since a second job could have been created even though the reply
        // named the first.
        QCOMPARE(m_backend.request("GET", "/rest/v1/transcription_jobs?select=id", {}, m_alice.token).array().size(), 1);
        QCOMPARE(m_client.waitForEnd(first).value("status").toString(), QStringLiteral("completed"));
        const QString later = m_client.submit(m_alice, body).object().value("jobId").toString();
        QVERIFY(!later.isEmpty() && later != first);
        QCOMPARE(m_client.waitForEnd(later).value("status").toString(), QStringLiteral("completed"));
        // The later job replaced "first" and did not append to it, because the request says
        // firstTranscription. It also got the second script entry, so the repeated submit in
        // between had not used one up.
        QCOMPARE(m_client.note(noteId).value("original_text").toString(), QStringLiteral("second"));
    }

    // An import's key keeps answering its job once that completed, so a retry after a lost reply makes no
    // second note; after an error the key starts a new job.
    void repeatedImportKeyGetsTheFinishedJob()
    {
        // The entries are used up in order by the first import, the failing one and its retry. The
        // repeated submit of the finished import must not take one, or the failure would no longer
        // fall to the job that expects it.
        QVERIFY(m_client.scriptRecogniser({QJsonObject{{"text", "first"}}, QJsonObject{{"failure", "decoder gave up"}},
                                           QJsonObject{{"text", "third"}}}));
        const QString noteId = m_client.createNote(m_alice);
        // Unlike the "vm:" request in repeatedKeyGetsTheRunningJob, this one gets its old job back
        // even after the end.
        const QJsonObject body = TranscriptionClient::storedRequest(alicesRecording("speech.wav", noteId), "import:repeat");
        const QString first = m_client.submit(m_alice, body).object().value("jobId").toString();
        QCOMPARE(m_client.waitForEnd(first).value("status").toString(), QStringLiteral("completed"));
        const auto repeated = m_client.submit(m_alice, body).object();
        QCOMPARE(repeated.value("jobId").toString(), first);
        QCOMPARE(repeated.value("status").toString(), QStringLiteral("completed"));

        // A note and a key of its own, so the completed import above cannot answer for it.
        const QJsonObject failing =
            TranscriptionClient::storedRequest(alicesRecording("speech.wav", m_client.createNote(m_alice)), "import:fails");
        const QString failed = m_client.submit(m_alice, failing).object().value("jobId").toString();
        QCOMPARE(m_client.waitForEnd(failed).value("status").toString(), QStringLiteral("error"));
        const QString again = m_client.submit(m_alice, failing).object().value("jobId").toString();
        // An error does not hold on to the key: the same body starts a new job, which can then
        // complete.
        QVERIFY(!again.isEmpty() && again != failed);
        QCOMPARE(m_client.waitForEnd(again).value("status").toString(), QStringLiteral("completed"));
    }

    // Audio with nothing to hear ends in an error the app can show, and no work file stays behind.
    void audioWithoutWordsEndsInAnError_data()
    {
        // The "inRequest" column chooses the way the audio travels, and the same message is
        // expected on both ways for the same file. Silence can be read but holds no speech, so its
        // message differs from that for unreadable files.
        QTest::addColumn<QString>("media");
        QTest::addColumn<bool>("inRequest");
        QTest::addColumn<QString>("message");
        QTest::newRow("silence, stored") << "silence.wav" << false << "No speech detected in the recording.";
        QTest::newRow("silence, in the request") << "silence.wav" << true << "No speech detected in the recording.";
        QTest::newRow("zero bytes, stored") << "zero.wav" << false << "This recording couldn't be read as audio.";
        QTest::newRow("truncated, stored") << "truncated.m4a" << false << "This recording couldn't be read as audio.";
        QTest::newRow("truncated, in the request") << "truncated.m4a" << true << "This recording couldn't be read as audio.";
    }

    // Audio in the request is refused within the reply, with status 422. Stored audio is accepted
    // with 200 and fails later in its job. Both ways meet again in the job row, which has to show
    // the same error.
    void audioWithoutWordsEndsInAnError()
    {
        QFETCH(QString, media);
        QFETCH(bool, inRequest);
        QFETCH(QString, message);
        const QString noteId = m_client.createNote(m_alice);
        QJsonObject job;
        if (inRequest) {
            // Takes the usual stored request and exchanges its path for the audio itself, so that
            // the remaining fields are the same on both ways.
            QJsonObject body = TranscriptionClient::storedRequest({}, "import:bad");
            body.remove("storagePath");
            body.insert("audioBase64", QString::fromLatin1(mediaBytes(media).toBase64()));
            const auto reply = m_client.submit(m_alice, body);
            QCOMPARE(reply.status, 422);
            QCOMPARE(reply.object().value("error").toString(), message);
            // The refused reply still carries a job id, and the row behind it records the error.
            job = m_client.job(reply.object().value("jobId").toString());
        } else {
            const QString path = alicesRecording(media, noteId);
            QVERIFY(!path.isEmpty());
            const auto reply = m_client.submit(m_alice, TranscriptionClient::storedRequest(path, "vm:bad", {{"isAppend", true}, {"appendToNoteId", noteId},
                                                                                                         {"firstTranscription", true}}));
            QCOMPARE(reply.status, 200);
            job = m_client.waitForEnd(reply.object().value("jobId").toString());
        }
        QCOMPARE(job.value("status").toString(), QStringLiteral("error"));
        QCOMPARE(job.value("error_message").toString(), message);
        QVERIFY(!job.value("error_detail").toString().isEmpty());
        // The detail has to explain the failure without giving away where the server keeps its
        // data.
        QVERIFY(!job.value("error_detail").toString().contains(m_backend.dataDir()));
        QCOMPARE(m_client.note(noteId).value("original_text").toString(), QString());
        // Clean-up may finish just after the answer, and a job of an earlier case may still be running.
        QTRY_VERIFY_WITH_TIMEOUT(workFiles().isEmpty(), 20000);
    }
};

// Runs the class under a QCoreApplication, so no display is needed. The .moc file has to be
// included after the class because Q_OBJECT is used in a source file and not in a header; without
// it the meta-object code is missing at link time.
QTEST_GUILESS_MAIN(TestBackendTranscriptionJobs)
#include "tst_backend_transcription_jobs.moc"
