#include "voice_memo_world.h"

#include "core/l10n/current_app_locale.h"
#include "domain/transcription/jobs/transcription_job_row.h"
#include "domain/transcription/voice_memo/voice_memo_transcribe_rules.h"

#include <QElapsedTimer>
#include <QTest>

using namespace corvella;
using namespace corvella::test;
using Step = VoiceMemoTranscribeNotifier::Step;
using State = VoiceMemoTranscribeNotifier::State;

// Server jobs of saved voice memos against the stand-in backend: on the note's cloud copy or on a trimmed
// copy uploaded for it, followed through realtime, polls and recovery, taken up again by a later notifier,
// cancelled, and the failures the stand-in's hooks inject while a job is followed.
class TestVoiceMemoJobs : public QObject
{
    Q_OBJECT

    BackendFixture m_backend;
    QTemporaryDir m_media;
    QByteArray m_speech150;
    QString m_wav250;
    QByteArray m_speech250;
    std::unique_ptr<VoiceMemoWorld> m_world;

    // A note whose recording lies in the cloud and on this device, in the loaded list.
    Note cloudMemo(const QByteArray &bytes, double seconds)
    {
        const Note bare = m_world->voiceMemoNote();
        const QString path = m_world->uploadCloudCopy(bare.id(), bytes);
        awaitTask(m_world->client->from(QStringLiteral("notes"))
                      .update({{QStringLiteral("audio_storage_path"), path}})
                      .eq(QStringLiteral("id"), bare.id())
                      .execute());
        const Note stored = *awaitTask(m_world->notes->fetchOne(bare.id()));
        m_world->loaded = QList<Note>{stored};
        m_world->saveLocal(stored.id(), bytes, seconds);
        return stored;
    }

    // Starts a cloud-copy job of a few slow windows and gives its notifier once the job is followed.
    std::unique_ptr<VoiceMemoTranscribeNotifier> followedCloudJob(Note &note, int windows = 3, int delayMs = 1500,
                                                                  JobFollowTiming timing = {})
    {
        note = cloudMemo(m_speech150, 150);
        if (!m_world->scriptRecogniser(windows, delayMs))
            return nullptr;
        auto notifier = m_world->makeNotifier(note.id(), timing);
        awaitTask(notifier->transcribeNow(QString(), std::nullopt, std::nullopt));
        return notifier;
    }

    void cancelJobOnServer(const QString &jobId)
    {
        awaitTask(m_world->client->rpc(QStringLiteral("cancel_transcription_job"), {{QStringLiteral("p_job_id"), jobId}}).execute());
    }

private slots:
private slots:
    void initTestCase()
    {
        if (!speech_media::hasProgram(QStringLiteral("espeak-ng")))
            QSKIP("espeak-ng is missing (scripts/install-deps.sh installs it)");
        const QString wav150 = m_media.filePath(QStringLiteral("speech150.wav"));
        m_wav250 = m_media.filePath(QStringLiteral("speech250.wav"));
        QVERIFY(speech_media::espeakSpeech(wav150, 150));
        QVERIFY(speech_media::espeakSpeech(m_wav250, 250));
        m_speech150 = aacOf(wav150, m_media.filePath(QStringLiteral("speech150.m4a")));
        m_speech250 = aacOf(m_wav250, m_media.filePath(QStringLiteral("speech250.m4a")));
        QVERIFY(!m_speech150.isEmpty() && !m_speech250.isEmpty());
        QVERIFY(m_backend.start());
        setCurrentAppLocale(QStringLiteral("en"));
        m_world = std::make_unique<VoiceMemoWorld>(m_backend, QStringLiteral("memo-jobs@example.com"));
        QVERIFY(!m_world->userId.isEmpty());
    }

    void init() { m_world->startOver(); }

    void cleanupTestCase() { m_world.reset(); }

    // GIVEN an untrimmed memo with a cloud copy WHEN it is transcribed THEN a server job reads that copy, its
    // chunk counts arrive while it runs, the note is fetched again at its end, and the cloud copy stays.
    void cloudCopyBecomesAFollowedJob()
    {
        Note note = cloudMemo(m_speech150, 150);
        QVERIFY(m_world->scriptRecogniser(3, 700));
        auto notifier = m_world->makeNotifier(note.id());
        StateLog log(*notifier);

        awaitTask(notifier->transcribeNow(QString(), std::nullopt, std::nullopt));

        // THEN the client side is over once the job is followed
        QCOMPARE(notifier->state().step, Step::transcribing);
        QVERIFY(notifier->state().jobId.has_value());
        QCOMPARE(m_world->slot.noteId(), std::optional<QString>());
        QVERIFY(!m_world->wakeLock->isHeld());
        QCOMPARE(m_world->http->fileJobBodies.size(), 1);
        const QJsonObject body = m_world->http->fileJobBodies.first();
        QCOMPARE(body.value(QStringLiteral("storagePath")).toString(), *note.audioStoragePath());
        QCOMPARE(body.value(QStringLiteral("mimeType")).toString(), QStringLiteral("audio/mp4"));
        QCOMPARE(body.value(QStringLiteral("fileName")).toString(), QStringLiteral("voice_memo_%1.mp3").arg(note.id()));
        QCOMPARE(body.value(QStringLiteral("appendToNoteId")).toString(), note.id());
        QCOMPARE(body.value(QStringLiteral("isAppend")).toBool(), true);
        QCOMPARE(body.value(QStringLiteral("firstTranscription")).toBool(), true);
        QCOMPARE(body.value(QStringLiteral("language")).toString(), QStringLiteral("NONE"));
        QCOMPARE(body.value(QStringLiteral("idempotencyKey")).toString(), QStringLiteral("vm:%1:0-0").arg(note.id()));
        QVERIFY(m_world->http->transcribeBodies.isEmpty());

        QVERIFY(QTest::qWaitFor([&] { return notifier->state().step == Step::completed; }, 60000));
        bool sawLiveCount = false;
        for (const State &state : log.states)
            sawLiveCount |= state.totalChunks == 3 && state.completedChunks.value_or(0) >= 1 && state.running();
        QVERIFY(sawLiveCount);
        QVERIFY(!m_world->replaced.isEmpty());
        QVERIFY2(m_world->replaced.last().originalText().contains(QStringLiteral("window 1 words")),
                 qPrintable(m_world->replaced.last().originalText()));
        QCOMPARE(m_world->localStatus(note.id()), QStringLiteral("done"));
        QVERIFY(m_world->storageHas(*note.audioStoragePath()));
    }

    // GIVEN a 4-minute memo trimmed from a longer recording WHEN it is transcribed THEN its trimmed copy goes up
    // as an MP3 made with whole-percent progress, the job reads that copy, and the copy is gone afterwards.
    void trimmedLongMemoGoesThroughTheRetryCopy()
    {
        Note note = cloudMemo(m_speech250, 250);
        awaitTask(m_world->store->setTrim(note.id(), 5000, 245000));
        const LocalAudioEntry entry = *awaitTask(m_world->store->get(note.id()));
        QVERIFY(!aacOf(m_wav250, entry.trimmedFilePath(), {QStringLiteral("-ss"), QStringLiteral("5"), QStringLiteral("-t"),
                                                            QStringLiteral("240")}).isEmpty());
        QVERIFY(m_world->scriptRecogniser(4, 100));
        auto notifier = m_world->makeNotifier(note.id());
        StateLog log(*notifier);

        awaitTask(notifier->transcribeNow(QString(), std::nullopt, std::nullopt));

        QCOMPARE(notifier->state().step, Step::transcribing);
        const QString retryCopy = m_world->userId + QStringLiteral("/voice_memo_retries/") + note.id() + QStringLiteral(".mp3");
        QCOMPARE(m_world->http->fileJobBodies.size(), 1);
        const QJsonObject body = m_world->http->fileJobBodies.first();
        QCOMPARE(body.value(QStringLiteral("storagePath")).toString(), retryCopy);
        QCOMPARE(body.value(QStringLiteral("mimeType")).toString(), QStringLiteral("audio/mpeg"));
        QCOMPARE(body.value(QStringLiteral("durationSeconds")).toDouble(), 240.0);
        QCOMPARE(body.value(QStringLiteral("idempotencyKey")).toString(), QStringLiteral("vm:%1:5000-245000").arg(note.id()));
        QList<int> percents;
        std::optional<double> last;
        for (const State &state : log.states) {
            if (state.prepareProgress && state.prepareProgress != last)
                percents << voice_memo_transcribe_rules::preparePercent(*state.prepareProgress);
            last = state.prepareProgress;
        }
        QVERIFY(!percents.isEmpty());
        for (qsizetype i = 1; i < percents.size(); ++i)
            QVERIFY2(percents.at(i) > percents.at(i - 1), "progress is published at most once per whole percent");
        QVERIFY(percents.last() <= 99);

        QVERIFY(QTest::qWaitFor([&] { return notifier->state().step == Step::completed; }, 60000));
        QVERIFY(QTest::qWaitFor([&] { return !m_world->storageHas(retryCopy); }, 10000));
        QVERIFY(m_world->storageHas(*note.audioStoragePath()));
        QCOMPARE(m_world->localStatus(note.id()), QStringLiteral("done"));
        // The MP3 made for the upload does not outlive the run.
        QVERIFY(QDir(m_world->folder.filePath(QStringLiteral("tmp"))).entryList({QStringLiteral("*.mp3")}, QDir::Files).isEmpty());
    }

    // GIVEN the realtime join is refused WHEN a job is followed THEN one poll 3 s later finds its progress.
    void refusedJoinRecoversByAPoll()
    {
        QVERIFY(m_backend.injectFault({{"path", "/realtime/v1/join/"}, {"status", 500}, {"count", 1}}));
        Note note;
        auto notifier = followedCloudJob(note, 2, 200, JobFollowTiming{std::chrono::minutes(5), std::chrono::seconds(3)});
        QVERIFY(notifier);
        QElapsedTimer waited;
        waited.start();

        QVERIFY(QTest::qWaitFor([&] { return notifier->state().step == Step::completed; }, 10000));

        QVERIFY2(waited.elapsed() >= 2000 && waited.elapsed() <= 6000, qPrintable(QString::number(waited.elapsed())));
        QVERIFY(m_world->http->count(QStringLiteral("GET /rest/v1/transcription_jobs")) >= 1);
        QCOMPARE(m_world->localStatus(note.id()), QStringLiteral("done"));
    }

    void reattachWindow_data()
    {
        QTest::addColumn<qint64>("ageSeconds");
        QTest::addColumn<bool>("attached");
        QTest::newRow("5:59 h old") << qint64(5 * 3600 + 59 * 60) << true;
        QTest::newRow("6:01 h old") << qint64(6 * 3600 + 60) << false;
    }

    // GIVEN a job whose notifier went away WHEN the note is shown again within 6 h THEN a new notifier follows
    // the job from its creation time; older jobs are left alone, and a "processing" status with a job behind it
    // is not taken for stale.
    void reattachWindow()
    {
        QFETCH(qint64, ageSeconds);
        QFETCH(bool, attached);
        Note note;
        auto first = followedCloudJob(note, 3, 2000);
        QVERIFY(first);
        const QString jobId = *first->state().jobId;
        first.reset();
        m_world->clockOffsetSeconds = ageSeconds;
        auto again = m_world->makeNotifier(note.id());

        QCOMPARE(awaitTask(again->attachIfOrphanJobExists()), attached);

        if (attached) {
            QVERIFY(again->state().running());
            QCOMPARE(again->state().jobId, std::optional<QString>(jobId));
            const QDateTime created =
                QDateTime::fromString(m_world->jobRow(jobId).value(QStringLiteral("created_at")).toString(), Qt::ISODateWithMs);
            QCOMPARE(again->state().startedAt.value_or(QDateTime()).toMSecsSinceEpoch(), created.toMSecsSinceEpoch());
            QVERIFY(QTest::qWaitFor([&] { return again->state().step == Step::completed; }, 60000));
            QCOMPARE(m_world->localStatus(note.id()), QStringLiteral("done"));
        } else {
            QCOMPARE(again->state().step, Step::idle);
            QCOMPARE(m_world->localStatus(note.id()), QStringLiteral("processing"));
            cancelJobOnServer(jobId);
        }
    }

    // Back in the foreground, a followed job is read at once; a notifier that follows none asks nothing.
    void pollActiveJobReadsTheFollowedJob()
    {
        Note note;
        auto notifier = followedCloudJob(note, 3, 1500, JobFollowTiming{std::chrono::minutes(5), std::chrono::minutes(5)});
        QVERIFY(notifier);
        const QString read = QStringLiteral("GET /rest/v1/transcription_jobs");
        const int before = m_world->http->count(read);
        auto idle = m_world->makeNotifier(m_world->voiceMemoNote().id());

        awaitTask(idle->pollActiveJob());
        QCOMPARE(m_world->http->count(read), before);
        awaitTask(notifier->pollActiveJob());

        QCOMPARE(m_world->http->count(read), before + 1);
        QVERIFY(notifier->state().running());
        awaitTask(notifier->cancel());
    }

    void staleProcessingWithoutAnyJobIsRepaired()
    {
        const Note note = m_world->voiceMemoNote();
        m_world->saveLocal(note.id(), m_speech150, 150);
        awaitTask(m_world->store->setTranscriptStatus(note.id(), QStringLiteral("processing")));
        auto notifier = m_world->makeNotifier(note.id());

        QCOMPARE(awaitTask(notifier->attachIfOrphanJobExists()), false);

        QCOMPARE(m_world->localStatus(note.id()), QStringLiteral("failed"));
        QCOMPARE(notifier->state().step, Step::idle);
    }

    // A fresh notifier applies a job that completed while nobody followed it.
    void completedOrphanIsAppliedAgain()
    {
        Note note;
        // More windows than the job needs: a job cancelled by an earlier test may still take one.
        auto first = followedCloudJob(note, 6, 100);
        QVERIFY(first);
        const QString jobId = *first->state().jobId;
        first.reset();
        const bool ended = QTest::qWaitFor([&] { return m_world->jobRow(jobId).value(QStringLiteral("status")).toString() == QLatin1String("completed"); }, 60000);
        QVERIFY2(ended, QJsonDocument(m_world->jobRow(jobId)).toJson().constData());
        m_world->replaced.clear();
        auto again = m_world->makeNotifier(note.id());

        QCOMPARE(awaitTask(again->attachIfOrphanJobExists()), true);

        QCOMPARE(again->state().step, Step::completed);
        QCOMPARE(m_world->replaced.size(), 1);
        QCOMPARE(m_world->localStatus(note.id()), QStringLiteral("done"));
    }

    void cancelFollowedJob_data()
    {
        QTest::addColumn<bool>("cancelCallFails");
        QTest::newRow("server cancels") << false;
        QTest::newRow("cancel call fails") << true;
    }

    // Cancel leaves the memo idle with status "none" even when the server cannot be told.
    void cancelFollowedJob()
    {
        QFETCH(bool, cancelCallFails);
        Note note;
        auto notifier = followedCloudJob(note, 3, 1500);
        QVERIFY(notifier);
        const QString jobId = *notifier->state().jobId;
        if (cancelCallFails)
            QVERIFY(m_backend.injectFault({{"rpc", "cancel_transcription_job"}, {"status", 500}}));

        awaitTask(notifier->cancel());

        QCOMPARE(notifier->state().step, Step::idle);
        QCOMPARE(notifier->state().jobId, std::optional<QString>());
        QCOMPARE(m_world->localStatus(note.id()), QStringLiteral("none"));
        if (!cancelCallFails) {
            QCOMPARE(m_world->jobRow(jobId).value(QStringLiteral("status")).toString(), QStringLiteral("cancelled"));
        } else {
            cancelJobOnServer(jobId);
        }
        QTest::qWait(2000);
        QCOMPARE(notifier->state().step, Step::idle);
    }

    void followingFaults_data()
    {
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("refetched");
        QTest::newRow("polls fail")
            << QJsonObject{{"table", "transcription_jobs"}, {"method", "GET"}, {"status", 500}, {"count", 3}}
            << int(Step::completed) << "done" << true;
        QTest::newRow("note refetch fails after completion")
            << QJsonObject{{"table", "notes"}, {"method", "GET"}, {"status", 500}, {"count", -1}}
            << int(Step::completed) << "done" << false;
    }

    // Failures while following do not end the job's following; a note that cannot be fetched again still ends
    // the run completed.
    void followingFaults()
    {
        QFETCH(QJsonObject, fault);
        QFETCH(int, step);
        QFETCH(QString, status);
        QFETCH(bool, refetched);
        Note note;
        auto notifier = followedCloudJob(note, 3, 800, JobFollowTiming{std::chrono::milliseconds(300), std::chrono::seconds(3)});
        QVERIFY(notifier);
        QVERIFY(m_backend.injectFault(fault));

        QVERIFY(QTest::qWaitFor([&] { return !notifier->state().running(); }, 30000));
        QVERIFY(m_backend.clearFaults());

        QCOMPARE(int(notifier->state().step), step);
        QCOMPARE(m_world->localStatus(note.id()), status);
        QCOMPARE(!m_world->replaced.isEmpty(), refetched);
    }

    // A job that fails at the server shows its own message as plain text and keeps its id and counts.
    void failedJobShowsItsMessage()
    {
        Note note = cloudMemo(m_speech150, 150);
        const QJsonArray script{QJsonObject{{"text", "first"}, {"delay_ms", 300}},
                                QJsonObject{{"failure", "decoder crashed"}, {"delay_ms", 300}}};
        QVERIFY(m_backend.requestJson("POST", QStringLiteral("/__hooks/recogniser"), QJsonObject{{"windows", script}}).status == 200);
        auto notifier = m_world->makeNotifier(note.id());

        awaitTask(notifier->transcribeNow(QString(), std::nullopt, std::nullopt));
        const QString jobId = notifier->state().jobId.value_or(QString());
        QVERIFY(QTest::qWaitFor([&] { return notifier->state().step == Step::error; }, 30000));

        const QString shown = notifier->state().errorMessage.value_or(QString());
        QCOMPARE(shown, plainBackendText(m_world->jobRow(jobId).value(QStringLiteral("error_message")).toString()));
        QVERIFY(!shown.isEmpty());
        QCOMPARE(notifier->state().jobId, std::optional<QString>(jobId));
        QCOMPARE(m_world->localStatus(note.id()), QStringLiteral("failed"));
        // A job that ended in error keeps the note from being taken up again until a new run.
        QCOMPARE(awaitTask(notifier->attachIfOrphanJobExists()), false);
    }
};

QTEST_GUILESS_MAIN(TestVoiceMemoJobs)
#include "tst_voice_memo_jobs.moc"
