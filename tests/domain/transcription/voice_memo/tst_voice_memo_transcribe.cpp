/*
 * Drives whole voice-memo transcriptions through a notifier against a started test backend, then
 * checks what each run leaves behind: the note's row, the local status, the run slot, the wake
 * lock and the request bodies sent. The recordings are synthesised and encoded once, and one world
 * object is shared by the whole class and reset before each test function or data row. A test
 * saves a note and, where needed, its local recording, makes a notifier for that note and awaits
 * its task. Injected faults, the app language and the network verdict are set before the run they
 * shape.
 */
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

namespace {

// Begins with the app's own default words and a dash, so a run may replace it. The row whose
// refined title is empty expects exactly this text back.
const QString kNoSpeechTitle = QStringLiteral("Voice memo — Mar 7, 9:05 PM");

} // namespace

// A saved voice memo's run against the stand-in backend with its real recogniser: inline for a short memo,
// the route of a long one, one run at a time, cancelling at each wait, and the texts of failures.
class TestVoiceMemoTranscribe : public QObject
{
    Q_OBJECT

    BackendFixture m_backend;
    // Holds the recordings and the text files of spokenText() for the life of the test object, so
    // a file handed to a run is still there at each of its waits.
    QTemporaryDir m_media;
    // AAC bytes of the 30 s recording, which is short enough to go out in one inline request.
    QByteArray m_speech30;
    // AAC bytes of the 190 s recording. That is past the 180 s up to which a memo goes inline, so
    // a run with it uploads a file and asks for a job.
    QByteArray m_speech190;
    // Built only after the backend has started, and null until then. It is declared after
    // m_backend, so it would be destroyed first even without cleanupTestCase().
    std::unique_ptr<VoiceMemoWorld> m_world;

    // A text file the stand-in takes as what was said, handed over as a prepared file.
    QString spokenText(const QString &words)
    {
        // The name comes from the words themselves: the same words give the same path and only
        // rewrite the same content, while other words normally get a file of their own.
        const QString path = m_media.filePath(QStringLiteral("said-%1.txt").arg(qHash(words)));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(words.toUtf8());
        // The destructor of the QFile flushes and closes it on return, so the run that opens this
        // path finds the whole text.
        return path;
    }

private slots:
    void initTestCase()
    {
        // A skip in initTestCase() skips every test of the class, because both recordings depend
        // on this program.
        if (!speech_media::hasProgram(QStringLiteral("espeak-ng")))
            QSKIP("espeak-ng is missing (scripts/install-deps.sh installs it)");
        const QString wav30 = m_media.filePath(QStringLiteral("speech30.wav"));
        const QString wav190 = m_media.filePath(QStringLiteral("speech190.wav"));
        QVERIFY(speech_media::espeakSpeech(wav30, 30));
        QVERIFY(speech_media::espeakSpeech(wav190, 190));
        // Only the encoded bytes are kept as members, so each test can save them as the recording
        // of its own note without encoding again.
        m_speech30 = aacOf(wav30, m_media.filePath(QStringLiteral("speech30.m4a")));
        m_speech190 = aacOf(wav190, m_media.filePath(QStringLiteral("speech190.m4a")));
        // Without this check an empty recording would show up much later, as runs that fail for no
        // visible reason.
        QVERIFY(!m_speech30.isEmpty() && !m_speech190.isEmpty());
        QVERIFY(m_backend.start());
        // The tests compare English status messages, titles and error texts, so the language is
        // fixed before the first run.
        setCurrentAppLocale(QStringLiteral("en"));
        m_world = std::make_unique<VoiceMemoWorld>(m_backend, QStringLiteral("memo@example.com"));
        // jobReply() builds a storage path from this id, so an empty one must stop the class here.
        QVERIFY(!m_world->userId.isEmpty());
    }

    // Runs before each data row too. Checks such as one transcribe body or one metrics record
    // count the row's own run and rely on this reset.
    void init() { m_world->startOver(); }

    // Ends the world while the backend is still there. If initTestCase() skipped, the pointer is
    // null and the reset does nothing.
    void cleanupTestCase() { m_world.reset(); }

    // GIVEN a 30 s spoken memo without a cloud copy WHEN it is transcribed THEN the real recogniser's words
    // reach the note inline with the refined text and a new title, and the run lets go of everything it held.
    void shortMemoIsTranscribedInline()
    {
        const Note note = m_world->voiceMemoNote();
        m_world->saveLocal(note.id(), m_speech30, 30);
        auto notifier = m_world->makeNotifier(note.id());

        // No language and no trim bounds are given. The checks below show what each turns into:
        // "auto" in the request, "NONE" in the row and 0-0 in the key.
        awaitTask(notifier->transcribeNow(QString(), std::nullopt, std::nullopt));

        QCOMPARE(notifier->state().step, Step::completed);
        const QJsonObject row = m_world->noteRow(note.id());
        const QString original = row.value(QStringLiteral("original_text")).toString();
        // The sentence spoken is "the weather is fine today and we will walk to the market".
        QVERIFY2(original.contains(QStringLiteral("today")) && original.contains(QStringLiteral("market")), qPrintable(original));
        QVERIFY(!row.value(QStringLiteral("refined_text")).toString().isEmpty());
        const QString title = row.value(QStringLiteral("title")).toString();
        // The note began with a default title, so a title that still starts with those words would
        // mean the refined one was not written.
        QVERIFY2(!title.isEmpty() && !title.startsWith(QStringLiteral("Voice memo")), qPrintable(title));
        QCOMPARE(row.value(QStringLiteral("language")).toString(), QStringLiteral("NONE"));
        QCOMPARE(m_world->localStatus(note.id()), QStringLiteral("done"));
        QCOMPARE(m_world->replaced.size(), 1);
        // The note handed out after the run must carry the same words as the stored row.
        QCOMPARE(m_world->replaced.first().originalText(), original);
        QCOMPARE(m_world->http->transcribeBodies.size(), 1);
        const QJsonObject body = m_world->http->transcribeBodies.first();
        // The key is made of the note's id and the two trim bounds in milliseconds, with 0 for a
        // bound that is not set.
        QCOMPARE(body.value(QStringLiteral("idempotencyKey")).toString(), QStringLiteral("vm:%1:0-0").arg(note.id()));
        QCOMPARE(body.value(QStringLiteral("inputLanguage")).toString(), QStringLiteral("auto"));
        QCOMPARE(body.value(QStringLiteral("mimeType")).toString(), QStringLiteral("audio/mp4"));
        QCOMPARE(body.value(QStringLiteral("audioQuality")).toString(), QStringLiteral("good"));
        // With no language asked for, the field is left out altogether rather than sent as null or
        // as empty text.
        QVERIFY(!body.contains(QStringLiteral("outputLanguage")));
        // An inline run must not ask for a file job as well.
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
        // A refinement that has text but no title. The run still completes, and the missing title
        // must not wipe the one the note has.
        const QJsonObject untitled{{"text", "Tea and cake."}, {"title", ""}, {"styleId", QJsonValue::Null}, {"styleName", QJsonValue::Null}};
        QTest::newRow("default title replaced") << kNoSpeechTitle << "en" << QJsonObject() << "<refined>";
        QTest::newRow("empty title replaced") << "" << "en" << QJsonObject() << "<refined>";
        // This row and the next cross the title's language with the app's, since a default title
        // may have been given before the user switched languages.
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
        // An empty object means that no reply is injected and the backend refines the words
        // itself.
        if (!refineReply.isEmpty())
            QVERIFY(m_backend.injectFault({{"function", "refine"}, {"status", 200}, {"body", refineReply}}));
        const Note note = m_world->voiceMemoNote(title);
        m_world->saveLocal(note.id(), m_speech30, 30);
        auto notifier = m_world->makeNotifier(note.id());

        // Handing over known words makes the refined title predictable: "tea and cake at four"
        // becomes "Tea and cake at four".
        awaitTask(notifier->transcribeNowWithFile(spokenText(QStringLiteral("tea and cake at four")), QStringLiteral("ORIGINAL"),
                                                  std::nullopt, std::nullopt));
        // Put back before the first check, because a failing QCOMPARE returns at once and would
        // leave Burmese on for the tests that follow.
        setCurrentAppLocale(QStringLiteral("en"));

        QCOMPARE(notifier->state().step, Step::completed);
        const QJsonObject row = m_world->noteRow(note.id());
        QCOMPARE(row.value(QStringLiteral("title")).toString(),
                 expected == QLatin1String("<refined>") ? QStringLiteral("Tea and cake at four") : expected);
        QCOMPARE(row.value(QStringLiteral("language")).toString(), QStringLiteral("ORIGINAL"));
    }

    void cancelAtEachWait_data()
    {
        QTest::addColumn<QString>("route"); // "job": fresh upload of 190 s; "inline": 30 s
        // Either one of the words "progress", "transcribing" and "refining", or the exact status
        // message at which to cancel, down to its kind of dots.
        QTest::addColumn<QString>("at");
        QTest::addColumn<bool>("jobSubmitted");
        QTest::newRow("job: while validating") << "job" << "Preparing audio…" << false;
        QTest::newRow("job: while making the MP3") << "job" << "progress" << false;
        QTest::newRow("job: while uploading") << "job" << "Uploading audio..." << false;
        // The only row in which the job request has already gone out when the cancel comes, so one
        // job body is expected although the run ends cancelled.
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
        // Keeps the task of the cancel started inside the signal handler, so that it can be
        // awaited outside it. Being set also marks that the cancel has been asked for.
        std::optional<QCoro::Task<>> cancelling;
        // Connected before the run starts, so that no state change is missed.
        QObject::connect(notifier.get(), &VoiceMemoTranscribeNotifier::stateChanged, notifier.get(), [&] {
            const State &state = notifier->state();
            const bool reached = at == QLatin1String("progress") ? state.prepareProgress.has_value()
                : at == QLatin1String("transcribing")            ? state.step == Step::transcribing
                : at == QLatin1String("refining")                ? state.step == Step::refining
                                                                 : state.statusMessage == at;
            // Later changes may match again, as progress does with each new value; the second
            // condition keeps the cancel to one.
            if (reached && !cancelling)
                cancelling.emplace(notifier->cancel());
        });

        awaitTask(notifier->transcribeNow(QString(), std::nullopt, std::nullopt));
        // A run that ended without ever reaching its wait would otherwise be judged as if it had
        // been cancelled.
        QVERIFY(cancelling.has_value());
        awaitTask(std::move(*cancelling));
        // Gives a late reply or a leftover step of the cancelled run half a second to show itself
        // before the checks.
        QTest::qWait(500);

        QCOMPARE(notifier->state().step, Step::idle);
        QCOMPARE(m_world->localStatus(note.id()), QStringLiteral("none"));
        QCOMPARE(m_world->slot.noteId(), std::optional<QString>());
        QVERIFY(!m_world->wakeLock->isHeld());
        QCOMPARE(m_world->http->fileJobBodies.size(), jobSubmitted ? 1 : 0);
        QVERIFY(m_world->noteRow(note.id()).value(QStringLiteral("original_text")).toString().isEmpty());
        // The run's MP3 files carry ".enh." in their names, so this pattern finds one left behind
        // in the temporary folder.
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

        // The task is kept and not awaited. A QCoro task starts running when it is called, so this
        // run holds the slot before the next two calls ask for it.
        auto running = a->transcribeNowWithFile(said, QString(), std::nullopt, std::nullopt);
        // WHEN both are asked again before the first run's first wait has ended
        awaitTask(a->transcribeNowWithFile(said, QString(), std::nullopt, std::nullopt));
        awaitTask(b->transcribeNowWithFile(said, QString(), std::nullopt, std::nullopt));
        // A refused start is no error: the second notifier stays idle, and the slot still names
        // the first note.
        QCOMPARE(b->state().step, Step::idle);
        QCOMPARE(m_world->slot.noteId(), std::optional<QString>(first.id()));
        awaitTask(std::move(running));

        QCOMPARE(a->state().step, Step::completed);
        QCOMPARE(b->state().step, Step::idle);
        // One body for three starts shows that the refused ones sent nothing.
        QCOMPARE(m_world->http->transcribeBodies.size(), 1);
        QCOMPARE(m_world->localStatus(second.id()), QStringLiteral("none"));
        // THEN the slot is free again for the other note
        awaitTask(b->transcribeNowWithFile(said, QString(), std::nullopt, std::nullopt));
        // The earlier refusal must leave nothing in this notifier that stops a later run.
        QCOMPARE(b->state().step, Step::completed);
    }

    // The note is saved without a local recording, so the run fails while looking for its audio.
    // It must end as an error state with a text for the user and still release the slot and the
    // wake lock.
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
        // At the failure the verdict still says online, and only the answer of the re-check turns
        // the text into the VPN one.
        QTest::newRow("blocked found by the re-check") << int(NetworkStatus::online) << int(NetworkStatus::blocked) << vpn;
        QTest::newRow("online") << int(NetworkStatus::online) << int(NetworkStatus::online) << connection;
    }

    // A transcription call that cannot get through ends in the VPN text whenever the network blocks the backend.
    void blockedNetwork()
    {
        QFETCH(int, verdictAtFailure);
        QFETCH(int, recheck);
        QFETCH(QString, shown);
        // Both answers are set before the run: the verdict in force when the call fails, and the
        // one the re-check will give.
        NetworkVerdict::publish(NetworkStatus(verdictAtFailure));
        m_world->recheckAnswer = NetworkStatus(recheck);
        QVERIFY(m_backend.injectFault({{"function", "transcribe"}, {"drop", "before"}, {"count", -1}}));
        const Note note = m_world->voiceMemoNote();
        m_world->saveLocal(note.id(), m_speech30, 30);
        auto notifier = m_world->makeNotifier(note.id());

        awaitTask(notifier->transcribeNowWithFile(spokenText(QStringLiteral("blocked words")), QString(), std::nullopt,
                                                  std::nullopt));

        // Polls for up to 3 s, so a text that comes only with the re-check's answer, after the
        // task has ended, still counts.
        QVERIFY(QTest::qWaitFor([&] { return notifier->state().errorMessage == shown; }, 3000));
        QCOMPARE(notifier->state().step, Step::error);
        QCOMPARE(m_world->localStatus(note.id()), QStringLiteral("failed"));
        // The verdict is published by a static call and outlives this test, so it is set back to
        // online for the next one.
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

    // The job request's own reply ends the run at once either way, and the uploaded copy is removed. The run's
    // metrics record is written once: by the following for a finished note, by the route for a refused reply.
    void jobReply()
    {
        QFETCH(QString, reply);
        QFETCH(int, step);
        QFETCH(QString, status);
        const Note note = m_world->voiceMemoNote();
        m_world->saveLocal(note.id(), m_speech190, 190);
        // Neither reply has a job id, so there is nothing to follow. The status and the note id
        // alone decide between a finished note and a failed run.
        const QJsonObject body = reply == QLatin1String("completed")
            ? QJsonObject{{"jobId", QJsonValue::Null}, {"status", "completed"}, {"noteId", note.id()}, {"error", QJsonValue::Null}}
            : QJsonObject{{"jobId", QJsonValue::Null}, {"status", "error"}, {"noteId", QJsonValue::Null}, {"error", "server busy"}};
        QVERIFY(m_backend.injectFault({{"function", "transcribe-file"}, {"status", 200}, {"body", body}}));
        auto notifier = m_world->makeNotifier(note.id());

        awaitTask(notifier->transcribeNow(QString(), std::nullopt, std::nullopt));

        QCOMPARE(int(notifier->state().step), step);
        QCOMPARE(m_world->localStatus(note.id()), status);
        QCOMPARE(m_world->metricsWritten, 1);
        if (Step(step) == Step::error) {
            // The server's text goes to the log only.
            QVERIFY(!notifier->state().errorMessage.value_or(QString()).contains(QStringLiteral("server busy")));
        } else {
            // The completed reply must hand out the changed note exactly once.
            QCOMPARE(m_world->replaced.size(), 1);
        }
        const QString retryCopy = m_world->userId + QStringLiteral("/voice_memo_retries/") + note.id() + QStringLiteral(".mp3");
        // The removal may still be under way when the run's task ends, so the copy gets up to 10 s
        // to disappear from storage.
        QVERIFY(QTest::qWaitFor([&] { return !m_world->storageHas(retryCopy); }, 10000));
    }

};

// Gives the tests a QCoreApplication without a GUI; the tasks, timers and network calls need its
// event loop.
QTEST_GUILESS_MAIN(TestVoiceMemoTranscribe)
#include "tst_voice_memo_transcribe.moc"
