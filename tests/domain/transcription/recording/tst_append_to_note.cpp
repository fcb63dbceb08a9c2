/*
 * Drives a notifier through appending, retrying and saving with gaps against a started backend,
 * then compares its final state with the stored rows, the requests sent and the wake lock. Audio
 * clips and the signed-in harness are made once in initTestCase; init empties the shared state and
 * cleanup removes injected faults, so data rows do not affect each other through them. Most tests
 * store a note, inject a fault if they need one, and wait for the run to end. The cancel test
 * instead keeps the running task, waits until the chosen step has been reached, cancels, and then
 * waits for the task.
 */
#include "transcription_harness.h"

#include "core/l10n/current_app_locale.h"

#include <QCoroTimer>
#include <QSignalSpy>
#include <QTest>

using namespace corvella;
using namespace corvella::test;

// A new recording appended to a note against the stand-in backend, and cancelling every kind of run while it
// waits on each of its steps.
class TestAppendToNote : public QObject
{
    Q_OBJECT

    BackendFixture m_backend;
    QTemporaryDir m_media;
    QByteArray m_speech;
    // Gives the empty transcript in appendOutcomes. The cancel test also uses it as the audio of a
    // part whose transcript is set by hand.
    QByteArray m_silence;
    std::unique_ptr<TranscriptionHarness> m_harness;

    // The original and refined texts differ ("buy tea" and "Buy tea."), so a check can tell which
    // of the two was kept as a version.
    Note noteBeforeAppend()
    {
        return m_harness->storedNote({{"title", "Shopping"},
                                      {"original_text", "buy tea"},
                                      {"refined_text", "Buy tea."},
                                      {"language", "en"},
                                      {"style_id", QJsonValue::Null}});
    }

private slots:
    void initTestCase()
    {
        // A skip in initTestCase skips the whole test class, not one test.
        if (!speech_media::hasProgram(QStringLiteral("espeak-ng")))
            QSKIP("espeak-ng is missing (scripts/install-deps.sh installs it)");
        const QString wav = m_media.filePath(QStringLiteral("speech.wav"));
        const QString quietWav = m_media.filePath(QStringLiteral("quiet.wav"));
        QVERIFY(speech_media::espeakSpeech(wav, 6));
        QVERIFY(speech_media::silence(quietWav, 3));
        m_speech = aacBytes(wav, m_media.filePath(QStringLiteral("speech.m4a")));
        m_silence = aacBytes(quietWav, m_media.filePath(QStringLiteral("quiet.m4a")));
        // Checked here so that a failed conversion is reported as such and does not show up later
        // as a failed append.
        QVERIFY(!m_speech.isEmpty() && !m_silence.isEmpty());
        // The backend has to be running before the harness is made, because the harness signs in
        // from its constructor.
        QVERIFY(m_backend.start());
        // The tests compare English messages such as "Appended!", so the locale is fixed.
        setCurrentAppLocale(QStringLiteral("en"));
        m_harness = std::make_unique<TranscriptionHarness>(m_backend, QStringLiteral("append@example.com"));
        // The constructor returns nothing, so an empty user id is how a failed sign-in is noticed.
        QVERIFY(!m_harness->userId.isEmpty());
    }

    // Qt Test calls this before each data row as well, so the rows of one test start from the same
    // state.
    void init()
    {
        m_harness->startOver();
    }

    // Runs after a failed test too, so a delay or error rule is not carried over into the next
    // row.
    void cleanup()
    {
        QVERIFY(m_backend.clearFaults());
    }

    // The harness refers to m_backend, so it is let go while the backend still exists.
    void cleanupTestCase()
    {
        m_harness.reset();
    }

    // GIVEN a note WHEN a spoken recording is appended THEN the texts are joined with the separator, the new words
    // refined, the earlier refined text is kept as a version, and the state names the note.
    void aSpokenRecordingIsAppended()
    {
        const Note note = noteBeforeAppend();
        auto notifier = m_harness->makeNotifier();

        awaitTask(notifier->appendToNote(m_speech, note, QString(), std::nullopt, 6));

        const TranscriptionState state = notifier->state();
        QCOMPARE(state.step, TranscriptionStep::completed);
        QCOMPARE(state.noteId, std::optional<QString>(note.id()));
        QCOMPARE(state.statusMessage, QStringLiteral("Appended!"));
        const QJsonObject row = m_harness->noteRow(note.id());
        const QString original = row.value(QStringLiteral("original_text")).toString();
        // The recogniser's exact words are not fixed, so the test checks the known start (old text
        // and separator, 14 characters) and then that something follows it.
        QVERIFY2(original.startsWith(QStringLiteral("buy tea\n\n---\n\n")), qPrintable(original));
        QVERIFY(original.size() > QStringLiteral("buy tea\n\n---\n\n").size());
        QVERIFY(row.value(QStringLiteral("refined_text")).toString().startsWith(QStringLiteral("Buy tea")));
        QCOMPARE(row.value(QStringLiteral("language")).toString(), QStringLiteral("en"));
        const QJsonArray versions = m_harness->versionsOf(note.id());
        QCOMPARE(versions.size(), 1);
        QCOMPARE(versions.first().toObject().value(QStringLiteral("refined_text")).toString(), QStringLiteral("Buy tea."));
        QCOMPARE(versions.first().toObject().value(QStringLiteral("note_id")).toString(), note.id());
        // value(0) gives an empty object when nothing was sent, so the comparisons below fail
        // instead of reading past the end of the list.
        const QJsonObject body = m_harness->http->transcribeBodies.value(0);
        // The language passed to appendToNote was empty, and it goes out as "auto".
        QCOMPARE(body.value(QStringLiteral("inputLanguage")).toString(), QStringLiteral("auto"));
        QCOMPARE(body.value(QStringLiteral("mimeType")).toString(), QStringLiteral("audio/mp4"));
        // An append sends no key, unlike the retried parts of a take, whose keys have the form
        // chunk:session:index.
        QVERIFY(!body.contains(QStringLiteral("idempotencyKey")));
        QCOMPARE(m_harness->refreshes, 1);
        QVERIFY(!m_harness->wakeLock->isHeld());
        // isHeld() would also be false had the lock never been taken, so the inhibitor's record
        // has to contain a release as well.
        QVERIFY(m_harness->inhibitor->calls.contains(QStringLiteral("uninhibit")));
        QCOMPARE(m_harness->analytics.calls.size(), 1);
        QCOMPARE(m_harness->analytics.calls.first().name, QStringLiteral("transcription_completed"));
        QCOMPARE(m_harness->analytics.calls.first().parameters.value(QStringLiteral("is_append")).toBool(), true);
    }

    // Both rows expect the same result, so the text and title must come from the stored note and
    // not from the copy handed to appendToNote.
    void appendKeepsARenameAndAnEdit_data()
    {
        QTest::addColumn<bool>("staleCopy");
        QTest::newRow("the page's copy is current") << false;
        QTest::newRow("the page's copy is older than the server's") << true;
    }
    // GIVEN a note the user renamed and whose text they edited WHEN a recording is appended THEN the new words
    // are joined onto the note as it stands, its title and edited sentence stay, its length grows by the
    // recording's, and the text it replaced is kept as a version.
    void appendKeepsARenameAndAnEdit()
    {
        QFETCH(bool, staleCopy);
        const Note recorded = m_harness->storedNote({{"title", "Buy tea"},
                                                     {"original_text", "buy tea"},
                                                     {"refined_text", "Buy tea."},
                                                     {"language", "en"},
                                                     {"audio_duration_seconds", 30}});
        // recorded keeps the values from before both updates (title "Buy tea", text "Buy tea."),
        // which makes it the stale copy. edited is what the second update returned.
        awaitTask(m_harness->notes->updateColumns(recorded.id(), {{"title", "Errands"}}));
        const std::optional<Note> edited =
            awaitTask(m_harness->notes->updateColumns(recorded.id(), {{"refined_text", "Buy green tea and oat milk."}}));
        // edited is dereferenced below, so an update that returned nothing has to stop the test
        // here.
        QVERIFY(edited);
        auto notifier = m_harness->makeNotifier();

        awaitTask(notifier->appendToNote(m_speech, staleCopy ? recorded : *edited, QString(), std::nullopt, 6));

        QCOMPARE(notifier->state().step, TranscriptionStep::completed);
        const QJsonObject row = m_harness->noteRow(recorded.id());
        QCOMPARE(row.value(QStringLiteral("title")).toString(), QStringLiteral("Errands"));
        const QString refined = row.value(QStringLiteral("refined_text")).toString();
        QVERIFY2(refined.startsWith(QStringLiteral("Buy green tea and oat milk.\n\n---\n\n")), qPrintable(refined));
        QVERIFY(refined.size() > QStringLiteral("Buy green tea and oat milk.\n\n---\n\n").size());
        QVERIFY(row.value(QStringLiteral("original_text")).toString().startsWith(QStringLiteral("buy tea\n\n---\n\n")));
        // The stored 30 seconds plus the 6 passed to appendToNote.
        QCOMPARE(row.value(QStringLiteral("audio_duration_seconds")).toDouble(), 36.0);
        const QJsonArray versions = m_harness->versionsOf(recorded.id());
        QCOMPARE(versions.size(), 1);
        // The version holds the edited sentence that the append replaced. "Buy tea." here would
        // mean that the stale copy had been saved.
        QCOMPARE(versions.first().toObject().value(QStringLiteral("refined_text")).toString(),
                 QStringLiteral("Buy green tea and oat milk."));
    }

    // An empty message means that the run should complete; otherwise it is the expected error. An
    // empty title is not checked. originalText is the start of the stored text after a completed
    // run and the whole of it after an error.
    void appendOutcomes_data()
    {
        QTest::addColumn<bool>("quiet");
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<bool>("deleteNote");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("originalText");
        QTest::addColumn<int>("versions");

        const QString appended = QStringLiteral("buy tea\n\n---\n\n");
        QTest::newRow("empty transcript leaves the note") << true << QJsonObject() << false
                                                          << "No speech detected in the recording." << "Shopping"
                                                          << "buy tea" << 0;
        // This fault is a successful answer with a prepared body: status 200 and an empty title.
        // The note has to keep "Shopping" while its text still grows and one version is stored.
        QTest::newRow("empty refined title keeps the title")
            << false
            << QJsonObject{{"function", "refine"}, {"status", 200},
                           {"body", QJsonObject{{"text", "Refined."}, {"title", ""}, {"styleId", QJsonValue::Null}, {"styleName", QJsonValue::Null}}}}
            << false << QString() << "Shopping" << appended << 1;
        // The version insert answers 500, so no version exists afterwards, yet the run completes
        // and the text is joined.
        QTest::newRow("failed version row does not stop the append")
            << false << QJsonObject{{"table", "note_versions"}, {"status", 500}, {"body", QJsonObject{{"message", "down"}}}}
            << false << QString() << QString() << appended << 0;
        // The title and text columns are unused in this row, since the test returns before it
        // reads the note.
        QTest::newRow("note deleted meanwhile") << false << QJsonObject() << true << "Note no longer exists" << QString()
                                                << QString() << 0;
    }
    void appendOutcomes()
    {
        QFETCH(bool, quiet);
        QFETCH(QJsonObject, fault);
        QFETCH(bool, deleteNote);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(QString, originalText);
        QFETCH(int, versions);

        const Note note = noteBeforeAppend();
        // Injected after the note was stored, so that the fault meets the run and not the
        // preparation.
        if (!fault.isEmpty())
            QVERIFY(m_backend.injectFault(fault));
        // note still holds the values of the deleted row, as a page would that had been open since
        // before the deletion.
        if (deleteNote)
            awaitTask(m_harness->notes->deleteNote(note.id()));
        auto notifier = m_harness->makeNotifier();

        awaitTask(notifier->appendToNote(quiet ? m_silence : m_speech, note, QStringLiteral("en"), std::nullopt, 6));

        const TranscriptionState state = notifier->state();
        QVERIFY(!m_harness->wakeLock->isHeld());
        // Checked before the early return, so the deleted note is covered too: no version may be
        // written for it.
        QCOMPARE(m_harness->versionsOf(note.id()).size(), versions);
        if (!message.isEmpty()) {
            QCOMPARE(state.step, TranscriptionStep::error);
            QCOMPARE(state.errorMessage.value_or(QString()), message);
        } else {
            QCOMPARE(state.step, TranscriptionStep::completed);
        }
        if (deleteNote)
            return;
        const QJsonObject row = m_harness->noteRow(note.id());
        if (!title.isEmpty())
            QCOMPARE(row.value(QStringLiteral("title")).toString(), title);
        const QString original = row.value(QStringLiteral("original_text")).toString();
        // A completed run ends in recognised words that are not fixed, so the start is compared.
        // After an error the text must be exactly the old one.
        QVERIFY2(message.isEmpty() ? original.startsWith(originalText) : original == originalText, qPrintable(original));
        // On an error the refined text must be untouched as well, not just the original.
        if (!message.isEmpty())
            QCOMPARE(row.value(QStringLiteral("refined_text")).toString(), QStringLiteral("Buy tea."));
    }

    void cancelAtEachStep_data()
    {
        QTest::addColumn<QString>("run");
        QTest::addColumn<QJsonObject>("slowStep");
        // The request that is under way when the run is cancelled; empty: the notes refresh.
        QTest::addColumn<QString>("waitingOn");

        // Builds a fault rule that delays matching requests by 1500 ms, long enough for the cancel
        // to arrive while the step is pending. With a method the rule also names it: slow("table",
        // "notes", "PATCH") gives table "notes", delay_ms 1500 and method "PATCH".
        const auto slow = [](const char *kind, const char *name, const char *method = nullptr) {
            QJsonObject rule{{kind, name}, {"delay_ms", 1500}};
            if (method)
                rule.insert("method", method);
            return rule;
        };
        const QString transcribe = QStringLiteral("POST /functions/v1/transcribe");
        const QString refine = QStringLiteral("POST /functions/v1/refine");
        const QString insert = QStringLiteral("POST /rest/v1/notes");
        QTest::newRow("append: transcribe") << "append" << slow("function", "transcribe") << transcribe;
        QTest::newRow("append: refine") << "append" << slow("function", "refine") << refine;
        QTest::newRow("append: note update") << "append" << slow("table", "notes", "PATCH") << "PATCH /rest/v1/notes";
        QTest::newRow("append: version row") << "append" << slow("table", "note_versions", "POST") << "POST /rest/v1/note_versions";
        // The refresh is a callback of the harness and not a request, so there is no rule to
        // inject; the test slows it through refreshNotes.
        QTest::newRow("append: notes refresh") << "append" << QJsonObject() << QString();
        QTest::newRow("retry: part transcription") << "retry" << slow("function", "transcribe") << transcribe;
        QTest::newRow("retry: refine") << "retry" << slow("function", "refine") << refine;
        QTest::newRow("retry: note insert") << "retry" << slow("table", "notes", "POST") << insert;
        QTest::newRow("save with gaps: refine") << "gaps" << slow("function", "refine") << refine;
        QTest::newRow("save with gaps: note insert") << "gaps" << slow("table", "notes", "POST") << insert;
    }
    // GIVEN a run waiting on one of its steps WHEN it is cancelled THEN the state is the initial one from then
    // on and the run's wake-lock hold is gone once it ends.
    void cancelAtEachStep()
    {
        QFETCH(QString, run);
        QFETCH(QJsonObject, slowStep);
        QFETCH(QString, waitingOn);
        const bool slowRefresh = waitingOn.isEmpty();

        auto notifier = m_harness->makeNotifier();
        QCoro::Task<void> running;
        if (run == QLatin1String("append")) {
            // Storing the note sends a request of its own, so it comes before the fault.
            const Note note = noteBeforeAppend();
            if (slowRefresh)
                m_harness->refreshNotes = []() -> QCoro::Task<void> { co_await QCoro::sleepFor(std::chrono::milliseconds(1500)); };
            if (!slowStep.isEmpty())
                QVERIFY(m_backend.injectFault(slowStep));
            // The task is kept and not awaited, because the test has to act while the run is in
            // progress.
            running = notifier->appendToNote(QByteArray("spoken words to add"), note, QString(), std::nullopt, 2);
        } else {
            // A take with one transcribed part and one failed, offered as at start-up.
            auto manager = std::make_unique<ChunkManager>(m_harness->chunkEnvironment());
            awaitTask(manager->startSession());
            awaitTask(manager->commitChunk(m_silence));
            awaitTask(manager->commitChunk(QByteArray("words of the second part")));
            // Parts are numbered from 0 in the order they were committed: part 0 gets its
            // transcript, part 1 is marked as failed and is the one that a retry sends.
            manager->onChunkTranscribed(0, QStringLiteral("first part"));
            manager->onChunkTranscriptionFailed(1, QStringLiteral("failed"));
            // Recovery reads the take from disk, so the part states must be written before this
            // manager goes away.
            awaitTask(manager->waitForDiskWrites());
            manager.reset();
            awaitTask(notifier->recoverOrphanChunkSession());
            // Retrying and saving with gaps both work on the held session, so the take must have
            // been accepted before either starts.
            QVERIFY(notifier->heldSession());
            if (!slowStep.isEmpty())
                QVERIFY(m_backend.injectFault(slowStep));
            running = run == QLatin1String("retry") ? notifier->retryFailedChunks() : notifier->finalizePartial();
        }
        // A QCoro task runs until its first suspension as soon as it is called, so the lock must
        // already be held here, before the event loop has turned.
        QVERIFY(m_harness->wakeLock->isHeld());
        // sent also holds the requests made while preparing, so waitingOn must be a line that the
        // preparation does not send. The append rows store a note first with "POST
        // /rest/v1/notes", and none of them waits on that line.
        const auto reachedStep = [&] {
            return slowRefresh ? m_harness->refreshes == 1 : m_harness->http->sent.contains(waitingOn);
        };
        QVERIFY(QTest::qWaitFor(reachedStep, 10000));
        // The recorder notes a request before passing it on. These 100 ms let it leave and are far
        // shorter than the 1500 ms delay, so the step is still pending at the cancel.
        QTest::qWait(100);

        notifier->cancel();
        // Created after cancel(), so the change made by the cancel itself is not counted; whatever
        // the spy sees comes from the run carrying on.
        QSignalSpy changes(notifier.get(), &TranscriptionNotifier::stateChanged);
        // The run has to finish before the checks: the slow step still returns, and what follows
        // it must neither change the state nor keep the wake lock.
        awaitTask(std::move(running));

        QCOMPARE(notifier->state(), TranscriptionState{});
        QCOMPARE(changes.count(), 0);
        QVERIFY(!notifier->heldSession());
        QVERIFY(!m_harness->wakeLock->isHeld());
    }
};

// Gives the tests an event loop without a GUI. The class is declared in this .cpp, so the moc
// output has to be included below it.
QTEST_GUILESS_MAIN(TestAppendToNote)
#include "tst_append_to_note.moc"
