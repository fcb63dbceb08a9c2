#include "voice_memo_world.h"

#include "core/l10n/current_app_locale.h"
#include "features/recording/transcription_jobs/transcription_job_row.h"
#include "features/recording/voice_memo_transcribe/voice_memo_transcribe_rules.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using namespace corvella;
using namespace corvella::test;
using Step = VoiceMemoTranscribeNotifier::Step;
using State = VoiceMemoTranscribeNotifier::State;

namespace {

const QString kNoSpeechTitle = QStringLiteral("Voice memo — Mar 7, 9:05 PM");

// The source as AAC in an MP4 file, as the recorder writes it; empty when FFmpeg failed.
QByteArray aacOf(const QString &source, const QString &target, const QStringList &extra = {})
{
    QStringList arguments = extra;
    arguments << QStringLiteral("-c:a") << QStringLiteral("aac");
    if (!speech_media::convert(source, target, arguments))
        return {};
    QFile file(target);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every state the notifier publishes, in order.
struct StateLog
{
    QList<State> states;
    QMetaObject::Connection connection;

    explicit StateLog(VoiceMemoTranscribeNotifier &notifier)
    {
        connection = QObject::connect(&notifier, &VoiceMemoTranscribeNotifier::stateChanged, &notifier,
                                      [this, &notifier] { states << notifier.state(); });
    }
    ~StateLog() { QObject::disconnect(connection); }
};

} // namespace

// A saved voice memo transcribed against the stand-in backend with its real recogniser: inline for a short
// memo, as a followed server job on the note's cloud copy or on a fresh MP3 for a long or trimmed one; taking a
// job up again, cancelling at each wait, and the failures the stand-in's hooks inject.
class TestVoiceMemoTranscribe : public QObject
{
    Q_OBJECT

    BackendFixture m_backend;
    QTemporaryDir m_media;
    QByteArray m_speech30;
    QByteArray m_speech150;
    QByteArray m_speech190;
    QString m_wav250;
    QByteArray m_speech250;
    std::unique_ptr<VoiceMemoWorld> m_world;

    // A text file the stand-in takes as what was said, handed over as a prepared file.
    QString spokenText(const QString &words)
    {
        const QString path = m_media.filePath(QStringLiteral("said-%1.txt").arg(qHash(words)));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(words.toUtf8());
        return path;
    }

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
    void initTestCase()
    {
        if (!speech_media::hasProgram(QStringLiteral("espeak-ng")))
            QSKIP("espeak-ng is missing (scripts/install-deps.sh installs it)");
        const QString wav30 = m_media.filePath(QStringLiteral("speech30.wav"));
        const QString wav150 = m_media.filePath(QStringLiteral("speech150.wav"));
        const QString wav190 = m_media.filePath(QStringLiteral("speech190.wav"));
        m_wav250 = m_media.filePath(QStringLiteral("speech250.wav"));
        QVERIFY(speech_media::espeakSpeech(wav30, 30));
        QVERIFY(speech_media::espeakSpeech(wav150, 150));
        QVERIFY(speech_media::espeakSpeech(wav190, 190));
        QVERIFY(speech_media::espeakSpeech(m_wav250, 250));
        m_speech30 = aacOf(wav30, m_media.filePath(QStringLiteral("speech30.m4a")));
        m_speech150 = aacOf(wav150, m_media.filePath(QStringLiteral("speech150.m4a")));
        m_speech190 = aacOf(wav190, m_media.filePath(QStringLiteral("speech190.m4a")));
        m_speech250 = aacOf(m_wav250, m_media.filePath(QStringLiteral("speech250.m4a")));
        QVERIFY(!m_speech30.isEmpty() && !m_speech150.isEmpty() && !m_speech190.isEmpty() && !m_speech250.isEmpty());
        QVERIFY(m_backend.start());
        setCurrentAppLocale(QStringLiteral("en"));
        m_world = std::make_unique<VoiceMemoWorld>(m_backend, QStringLiteral("memo@example.com"));
        QVERIFY(!m_world->userId.isEmpty());
    }

    void init() { m_world->startOver(); }

    void cleanupTestCase() { m_world.reset(); }

    // GIVEN a 30 s spoken memo without a cloud copy WHEN it is transcribed THEN the real recogniser's words
    // reach the note inline with the refined text and a new title, and the run lets go of everything it held.
    void shortMemoIsTranscribedInline()
    {
        const Note note = m_world->voiceMemoNote();
        m_world->saveLocal(note.id(), m_speech30, 30);
        auto notifier = m_world->makeNotifier(note.id());

        awaitTask(notifier->transcribeNow(QString(), std::nullopt, std::nullopt));

        QCOMPARE(notifier->state().step, Step::completed);
        const QJsonObject row = m_world->noteRow(note.id());
        const QString original = row.value(QStringLiteral("original_text")).toString();
        // The sentence spoken is "the weather is fine today and we will walk to the market".
        QVERIFY2(original.contains(QStringLiteral("today")) && original.contains(QStringLiteral("market")), qPrintable(original));
        QVERIFY(!row.value(QStringLiteral("refined_text")).toString().isEmpty());
        const QString title = row.value(QStringLiteral("title")).toString();
        QVERIFY2(!title.isEmpty() && !title.startsWith(QStringLiteral("Voice memo")), qPrintable(title));
        QCOMPARE(row.value(QStringLiteral("language")).toString(), QStringLiteral("NONE"));
        QCOMPARE(m_world->localStatus(note.id()), QStringLiteral("done"));
        QCOMPARE(m_world->replaced.size(), 1);
        QCOMPARE(m_world->replaced.first().originalText(), original);
        QCOMPARE(m_world->http->transcribeBodies.size(), 1);
        const QJsonObject body = m_world->http->transcribeBodies.first();
        QCOMPARE(body.value(QStringLiteral("idempotencyKey")).toString(), QStringLiteral("vm:%1:0-0").arg(note.id()));
        QCOMPARE(body.value(QStringLiteral("inputLanguage")).toString(), QStringLiteral("auto"));
        QCOMPARE(body.value(QStringLiteral("mimeType")).toString(), QStringLiteral("audio/mp4"));
        QCOMPARE(body.value(QStringLiteral("audioQuality")).toString(), QStringLiteral("good"));
        QVERIFY(!body.contains(QStringLiteral("outputLanguage")));
        QVERIFY(m_world->http->fileJobBodies.isEmpty());
        QCOMPARE(m_world->slot.noteId(), std::optional<QString>());
        QVERIFY(!m_world->wakeLock->isHeld());
        QVERIFY(m_world->inhibitor->calls.contains(QStringLiteral("uninhibit")));
    }

    void titleAfterInlineRun_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("appLanguage");
        QTest::addColumn<QJsonObject>("refineReply"); // empty: the stand-in's own
        QTest::addColumn<QString>("expected"); // "<refined>": the stand-in's title of the words
        const QJsonObject untitled{{"text", "Tea and cake."}, {"title", ""}, {"styleId", QJsonValue::Null}, {"styleName", QJsonValue::Null}};
        QTest::newRow("default title replaced") << kNoSpeechTitle << "en" << QJsonObject() << "<refined>";
        QTest::newRow("empty title replaced") << "" << "en" << QJsonObject() << "<refined>";
        QTest::newRow("Burmese default replaced with the app in English")
            << "အသံမှတ်စု — မတ် 7၊ 9:05 PM" << "en" << QJsonObject() << "<refined>";
        QTest::newRow("English default replaced with the app in Burmese") << kNoSpeechTitle << "my" << QJsonObject() << "<refined>";
        QTest::newRow("user's title kept") << "Budget call" << "en" << QJsonObject() << "Budget call";
        QTest::newRow("empty refined title keeps the default") << kNoSpeechTitle << "en" << untitled << kNoSpeechTitle;
    }

    // The refined title replaces only a title the app gave, and only with a real title.
    void titleAfterInlineRun()
    {
        QFETCH(QString, title);
        QFETCH(QString, appLanguage);
        QFETCH(QJsonObject, refineReply);
        QFETCH(QString, expected);
        setCurrentAppLocale(appLanguage);
        if (!refineReply.isEmpty())
            QVERIFY(m_backend.injectFault({{"function", "refine"}, {"status", 200}, {"body", refineReply}}));
        const Note note = m_world->voiceMemoNote(title);
        m_world->saveLocal(note.id(), m_speech30, 30);
        auto notifier = m_world->makeNotifier(note.id());

        awaitTask(notifier->transcribeNowWithFile(spokenText(QStringLiteral("tea and cake at four")), QStringLiteral("ORIGINAL"),
                                                  std::nullopt, std::nullopt));
        setCurrentAppLocale(QStringLiteral("en"));

        QCOMPARE(notifier->state().step, Step::completed);
        const QJsonObject row = m_world->noteRow(note.id());
        QCOMPARE(row.value(QStringLiteral("title")).toString(),
                 expected == QLatin1String("<refined>") ? QStringLiteral("Tea and cake at four") : expected);
        QCOMPARE(row.value(QStringLiteral("language")).toString(), QStringLiteral("ORIGINAL"));
    }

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
        m_world->saveLocal(note.id(), m_speech30, 30);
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

    void cancelAtEachWait_data()
    {
        QTest::addColumn<QString>("route"); // "job": fresh upload of 190 s; "inline": 30 s
        QTest::addColumn<QString>("at");
        QTest::addColumn<bool>("jobSubmitted");
        QTest::newRow("job: while validating") << "job" << "Preparing audio…" << false;
        QTest::newRow("job: while making the MP3") << "job" << "progress" << false;
        QTest::newRow("job: while uploading") << "job" << "Uploading audio..." << false;
        QTest::newRow("job: while submitting") << "job" << "Submitting…" << true;
        QTest::newRow("inline: while transcribing") << "inline" << "transcribing" << false;
        QTest::newRow("inline: while refining") << "inline" << "refining" << false;
    }

    // A cancel at any wait ends the run quietly: the state stays idle, the status "none", the slot and the wake
    // lock free, and no MP3 of the run is left.
    void cancelAtEachWait()
    {
        QFETCH(QString, route);
        QFETCH(QString, at);
        QFETCH(bool, jobSubmitted);
        const Note note = m_world->voiceMemoNote();
        if (route == QLatin1String("job"))
            m_world->saveLocal(note.id(), m_speech190, 190);
        else
            m_world->saveLocal(note.id(), m_speech30, 30);
        QVERIFY(m_world->scriptRecogniser(4, 1000));
        auto notifier = m_world->makeNotifier(note.id());
        std::optional<QCoro::Task<>> cancelling;
        QObject::connect(notifier.get(), &VoiceMemoTranscribeNotifier::stateChanged, notifier.get(), [&] {
            const State &state = notifier->state();
            const bool reached = at == QLatin1String("progress") ? state.prepareProgress.has_value()
                : at == QLatin1String("transcribing")            ? state.step == Step::transcribing
                : at == QLatin1String("refining")                ? state.step == Step::refining
                                                                 : state.statusMessage == at;
            if (reached && !cancelling)
                cancelling.emplace(notifier->cancel());
        });

        awaitTask(notifier->transcribeNow(QString(), std::nullopt, std::nullopt));
        QVERIFY(cancelling.has_value());
        awaitTask(std::move(*cancelling));
        QTest::qWait(500);

        QCOMPARE(notifier->state().step, Step::idle);
        QCOMPARE(m_world->localStatus(note.id()), QStringLiteral("none"));
        QCOMPARE(m_world->slot.noteId(), std::optional<QString>());
        QVERIFY(!m_world->wakeLock->isHeld());
        QCOMPARE(m_world->http->fileJobBodies.size(), jobSubmitted ? 1 : 0);
        QVERIFY(m_world->noteRow(note.id()).value(QStringLiteral("original_text")).toString().isEmpty());
        QVERIFY(QDir(m_world->folder.filePath(QStringLiteral("tmp"))).entryList({QStringLiteral("*.enh.*")}, QDir::Files).isEmpty());
    }

    // Only one run starts at a time: a second start of the same note, or of another note, changes nothing.
    void oneRunAtATime()
    {
        const Note first = m_world->voiceMemoNote();
        const Note second = m_world->voiceMemoNote();
        m_world->saveLocal(first.id(), m_speech30, 30);
        m_world->saveLocal(second.id(), m_speech30, 30);
        auto a = m_world->makeNotifier(first.id());
        auto b = m_world->makeNotifier(second.id());
        const QString said = spokenText(QStringLiteral("one run only"));

        auto running = a->transcribeNowWithFile(said, QString(), std::nullopt, std::nullopt);
        // WHEN both are asked again before the first run's first wait has ended
        awaitTask(a->transcribeNowWithFile(said, QString(), std::nullopt, std::nullopt));
        awaitTask(b->transcribeNowWithFile(said, QString(), std::nullopt, std::nullopt));
        QCOMPARE(b->state().step, Step::idle);
        QCOMPARE(m_world->slot.noteId(), std::optional<QString>(first.id()));
        awaitTask(std::move(running));

        QCOMPARE(a->state().step, Step::completed);
        QCOMPARE(b->state().step, Step::idle);
        QCOMPARE(m_world->http->transcribeBodies.size(), 1);
        QCOMPARE(m_world->localStatus(second.id()), QStringLiteral("none"));
        // THEN the slot is free again for the other note
        awaitTask(b->transcribeNowWithFile(said, QString(), std::nullopt, std::nullopt));
        QCOMPARE(b->state().step, Step::completed);
    }

    void missingAudioGivesTheSlotBack()
    {
        const Note note = m_world->voiceMemoNote();
        auto notifier = m_world->makeNotifier(note.id());

        awaitTask(notifier->transcribeNow(QString(), std::nullopt, std::nullopt));

        QCOMPARE(notifier->state().step, Step::error);
        QCOMPARE(notifier->state().errorMessage,
                 std::optional<QString>(QStringLiteral("Couldn't find the audio for this note — it may have been removed.")));
        QCOMPARE(m_world->slot.noteId(), std::optional<QString>());
        QVERIFY(!m_world->wakeLock->isHeld());
    }

    void blockedNetwork_data()
    {
        QTest::addColumn<int>("verdictAtFailure");
        QTest::addColumn<int>("recheck");
        QTest::addColumn<QString>("shown");
        const QString vpn = "Your internet is working, but this network is blocking the transcription service. Turn on a "
                            "VPN and try again — your recording is safe.";
        const QString connection = "Couldn't reach the transcription service. Check your connection and try again — your "
                                   "recording is safe.";
        QTest::newRow("blocked at once") << int(NetworkStatus::blocked) << int(NetworkStatus::blocked) << vpn;
        QTest::newRow("blocked found by the re-check") << int(NetworkStatus::online) << int(NetworkStatus::blocked) << vpn;
        QTest::newRow("online") << int(NetworkStatus::online) << int(NetworkStatus::online) << connection;
    }

    // A transcription call that cannot get through ends in the VPN text whenever the network blocks the backend.
    void blockedNetwork()
    {
        QFETCH(int, verdictAtFailure);
        QFETCH(int, recheck);
        QFETCH(QString, shown);
        NetworkVerdict::publish(NetworkStatus(verdictAtFailure));
        m_world->recheckAnswer = NetworkStatus(recheck);
        QVERIFY(m_backend.injectFault({{"function", "transcribe"}, {"drop", "before"}, {"count", -1}}));
        const Note note = m_world->voiceMemoNote();
        m_world->saveLocal(note.id(), m_speech30, 30);
        auto notifier = m_world->makeNotifier(note.id());

        awaitTask(notifier->transcribeNowWithFile(spokenText(QStringLiteral("blocked words")), QString(), std::nullopt,
                                                  std::nullopt));

        QVERIFY(QTest::qWaitFor([&] { return notifier->state().errorMessage == shown; }, 3000));
        QCOMPARE(notifier->state().step, Step::error);
        QCOMPARE(m_world->localStatus(note.id()), QStringLiteral("failed"));
        NetworkVerdict::publish(NetworkStatus::online);
    }

    void jobReply_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("status");
        QTest::newRow("completed at once") << "completed" << int(Step::completed) << "done";
        QTest::newRow("no job id") << "no job" << int(Step::error) << "failed";
    }

    // The job request's own reply ends the run at once either way, and the uploaded copy is removed.
    void jobReply()
    {
        QFETCH(QString, reply);
        QFETCH(int, step);
        QFETCH(QString, status);
        const Note note = m_world->voiceMemoNote();
        m_world->saveLocal(note.id(), m_speech190, 190);
        const QJsonObject body = reply == QLatin1String("completed")
            ? QJsonObject{{"jobId", QJsonValue::Null}, {"status", "completed"}, {"noteId", note.id()}, {"error", QJsonValue::Null}}
            : QJsonObject{{"jobId", QJsonValue::Null}, {"status", "error"}, {"noteId", QJsonValue::Null}, {"error", "server busy"}};
        QVERIFY(m_backend.injectFault({{"function", "transcribe-file"}, {"status", 200}, {"body", body}}));
        auto notifier = m_world->makeNotifier(note.id());

        awaitTask(notifier->transcribeNow(QString(), std::nullopt, std::nullopt));

        QCOMPARE(int(notifier->state().step), step);
        QCOMPARE(m_world->localStatus(note.id()), status);
        if (Step(step) == Step::error) {
            // The server's text goes to the log only.
            QVERIFY(!notifier->state().errorMessage.value_or(QString()).contains(QStringLiteral("server busy")));
        } else {
            QCOMPARE(m_world->replaced.size(), 1);
        }
        const QString retryCopy = m_world->userId + QStringLiteral("/voice_memo_retries/") + note.id() + QStringLiteral(".mp3");
        QVERIFY(QTest::qWaitFor([&] { return !m_world->storageHas(retryCopy); }, 10000));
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

QTEST_GUILESS_MAIN(TestVoiceMemoTranscribe)
#include "tst_voice_memo_transcribe.moc"
