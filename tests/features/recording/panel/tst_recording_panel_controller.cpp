/*
 * Runs the panel's saver against a PanelBench, which scripts how the save steps end and notes what
 * was written, copied, opened or asked. A test sets the failures on the bench, builds the
 * controller from bench.services(), waits for the saver's task with awaitTask, then compares the
 * bench's notes with the panel's own state. After a failed save the saver keeps the audio and its
 * note id, and Retry or dismissal works from those. The bench is declared before the panel in each
 * test, so it outlives the panel that uses it.
 */
#include "core/l10n/current_app_locale.h"
#include "features/recording/panel/recording_panel_controller.h"
#include "panel_bench.h"

#include "await_task.h"

#include <QtTest>

using namespace corvella;
using namespace corvella::test;

// Saving a finished recording as a voice memo, with each save step failing in turn, and where the new note
// is opened.
class TestRecordingPanelController : public QObject
{
    Q_OBJECT

private slots:
    // Expected titles and messages are English literals, so the locale is fixed once, before the
    // first test runs.
    void initTestCase() { setCurrentAppLocale(u"en"_qs); }

    void eachSaveStepFailureHoldsTheRecording_data()
    {
        // The first four columns script the steps, the other six say what must be left afterwards.
        // This one is how many attempts at the local copy fail: 0 succeeds at once, 1 fails only
        // the first, 2 fails the second as well.
        QTest::addColumn<int>("localFailures");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("upsertFails");
        QTest::addColumn<bool>("insertThrows");
        QTest::addColumn<bool>("localCopy");
        QTest::addColumn<bool>("rowWritten");
        QTest::addColumn<bool>("uploadStarted");
        QTest::addColumn<QString>("errorTitle");
        QTest::addColumn<bool>("rowSavedForRetry");
        QTest::addColumn<bool>("dismissAsksAndDeletesCopy");

        QTest::newRow("every step succeeds")
            << 0 << true << false << false << true << true << true << QString() << false << false;
        // The copy is tried before the row and, if that failed, once more after it. With one
        // failure the second attempt works, so the end state equals full success.
        QTest::newRow("local copy fails once, made again after the row")
            << 1 << true << false << false << true << true << true << QString() << false << false;
        // Both attempts fail, so there is no copy and no upload, yet the written row counts as
        // success: no error title, and nothing held.
        QTest::newRow("local copy fails twice, note saved without audio")
            << 2 << true << false << false << false << true << false << QString() << false << false;
        // The copy is made although nobody is signed in, but no row follows, so dismissing has a
        // copy to delete.
        QTest::newRow("signed out keeps the copy and asks to sign in")
            << 0 << false << false << false << true << false << false << u"Please sign in again"_qs << false << true;
        QTest::newRow("row refused") << 0 << true << true << false << true << false << false << u"Not saved yet"_qs
                                     << false << true;
        // The second copy attempt comes only after a written row. Here the row is refused, so no
        // copy exists and the held bytes are the only audio.
        QTest::newRow("row refused without a local copy")
            << 1 << true << true << false << false << false << false << u"Not saved yet"_qs << false << true;
        // Row, copy and upload are all in place before the throw. The save still counts as failed
        // and can be retried, but dismissing loses nothing, so no question is asked.
        QTest::newRow("a throw after the row keeps the row and the copy")
            << 0 << true << false << true << true << true << true << u"Not saved yet"_qs << true << false;
    }

    void eachSaveStepFailureHoldsTheRecording()
    {
        QFETCH(int, localFailures);
        QFETCH(bool, signedIn);
        QFETCH(bool, upsertFails);
        QFETCH(bool, insertThrows);
        QFETCH(bool, localCopy);
        QFETCH(bool, rowWritten);
        QFETCH(bool, uploadStarted);
        QFETCH(QString, errorTitle);
        QFETCH(bool, rowSavedForRetry);
        QFETCH(bool, dismissAsksAndDeletesCopy);

        // GIVEN a panel whose save steps fail as the row says
        PanelBench bench;
        bench.localSaveFailures = localFailures;
        // Being signed out is an empty user id on the bench.
        if (!signedIn)
            bench.userId.reset();
        bench.upsertFails = upsertFails;
        bench.insertLocalThrows = insertThrows;
        RecordingPanelController panel(bench.services());

        // WHEN a recording is saved
        const bool copied = awaitTask(panel.saver().saveAsVoiceMemo(QByteArray(4000, 'a'), false, 20.0));

        // THEN the local copy, the row and the upload are as far as the steps got
        QCOMPARE(copied, localCopy);
        QCOMPARE(bench.rows.size(), rowWritten ? 1 : 0);
        QCOMPARE(bench.backgroundSaves.size(), uploadStarted ? 1 : 0);
        // An empty expected title marks a row that should succeed; the checks below on step, held
        // bytes, retry id and routes all follow from this one flag.
        const bool failed = !errorTitle.isEmpty();
        QCOMPARE(panel.errorTitleText(), errorTitle);
        QCOMPARE(bench.transcription.state().step, failed ? TranscriptionStep::error : TranscriptionStep::idle);
        QCOMPARE(panel.saver().holdsBytes(), failed);
        QCOMPARE(panel.saver().retryNoteId().has_value(), failed);
        QCOMPARE(panel.saver().retryRowSaved(), rowSavedForRetry);
        QCOMPARE(bench.routes.isEmpty(), failed);
        // Success ends here, because the dismissal checks below need a held note id, which a
        // finished save no longer has.
        if (!failed) {
            QCOMPARE(bench.insertedNotes, bench.publishedNotes);
            QCOMPARE(bench.refreshes, 1);
            return;
        }

        // AND dismissing asks first only when the audio would be lost, and then deletes the orphaned copy
        const QString noteId = *panel.saver().retryNoteId();
        // True for the signed-out and both refused rows. It is false once the row is written, as
        // in the throwing case, where the audio survives a dismissal.
        QCOMPARE(panel.saver().errorHoldsAudio(), dismissAsksAndDeletesCopy);
        // Dismissal goes through in every failing row: without a question when nothing would be
        // lost, otherwise on the bench's default answer.
        QVERIFY(awaitTask(panel.saver().dismissFromError()));
        QCOMPARE(bench.confirmTitles,
                 dismissAsksAndDeletesCopy ? QStringList{u"Discard Recording?"_qs} : QStringList{});
        // The removal is asked for by note id even in the row where no copy was ever made.
        QCOMPARE(bench.removedCopies, dismissAsksAndDeletesCopy ? QStringList{noteId} : QStringList{});
        QVERIFY(!panel.saver().holdsBytes());
        QVERIFY(!panel.errorTitle());
        QCOMPARE(bench.transcription.state().step, TranscriptionStep::idle);
    }

    // Answering no to the discard question must leave everything as it was: bytes held, title
    // shown, copy kept.
    void declinedDiscardKeepsTheHeldRecording()
    {
        PanelBench bench;
        bench.userId.reset();
        bench.confirmAnswer = false;
        RecordingPanelController panel(bench.services());
        awaitTask(panel.saver().saveAsVoiceMemo(QByteArray(4000, 'a'), false, 20.0));

        QVERIFY(!awaitTask(panel.saver().dismissFromError()));
        QVERIFY(panel.saver().holdsBytes());
        QCOMPARE(panel.errorTitleText(), u"Please sign in again"_qs);
        QVERIFY(bench.removedCopies.isEmpty());
    }

    void retryAfterSigningInReusesTheNoteId()
    {
        // GIVEN a save made while signed out
        PanelBench bench;
        bench.userId.reset();
        RecordingPanelController panel(bench.services());
        awaitTask(panel.saver().saveAsVoiceMemo(QByteArray(4000, 'a'), true, 12.0));
        // The id is given out at the failed save, not at the retry. Falling back to an empty
        // string lets the next check fail cleanly instead of reading an empty optional.
        const QString noteId = panel.saver().retryNoteId().value_or(QString());
        QVERIFY(!noteId.isEmpty());

        // WHEN the user signs in and taps Retry
        bench.userId = u"user-1"_qs;
        // The user id changed after the panel was built, so the retry has to ask for it again at
        // this point.
        awaitTask(panel.saver().retry());

        // THEN the note is written under the same id, with its local copy, and opened as a quiet recording
        QCOMPARE(bench.rows.size(), 1);
        QCOMPARE(bench.rows.first().value(u"id"_qs).toString(), noteId);
        QCOMPARE(bench.rows.first().value(u"user_id"_qs).toString(), u"user-1"_qs);
        // One copy from the signed-out save and one from the retry, both under the same id, so the
        // retry leaves no second note's copy behind.
        QCOMPARE(bench.localCopies, (QStringList{noteId, noteId}));
        QCOMPARE(bench.backgroundSaves, QStringList{noteId});
        // The quiet flag was passed only to the first save; the saver has to hold it along with
        // the bytes for the route to carry it.
        QCOMPARE(bench.routes, QStringList{u"/note/"_qs + noteId + u"?fresh=1&lowVolume=1"_qs});
        QVERIFY(!panel.saver().holdsBytes());
        QVERIFY(!panel.saver().retryNoteId());
        QVERIFY(!panel.errorTitle());
    }

    void voiceMemoRowHasEmptyTextsAndSimpleMode()
    {
        PanelBench bench;
        RecordingPanelController panel(bench.services());
        awaitTask(panel.saver().saveAsVoiceMemo(QByteArray(4000, 'a'), false, 20.0));

        QCOMPARE(bench.rows.size(), 1);
        const QJsonObject row = bench.rows.first();
        // Only the fixed beginning is compared, as the rest of the title varies from run to run.
        QVERIFY(row.value(u"title"_qs).toString().startsWith(u"Voice memo — "_qs));
        QCOMPARE(row.value(u"original_text"_qs).toString(), QString());
        QCOMPARE(row.value(u"refined_text"_qs).toString(), QString());
        QCOMPARE(row.value(u"transcription_mode"_qs).toString(), u"simple"_qs);
        // Without a style list or a chosen language the memo keeps the original wording and language.
        QCOMPARE(row.value(u"language"_qs).toString(), u"ORIGINAL"_qs);
        // The key has to be present with a JSON null; a missing key reads as undefined, and
        // isNull() is false for that.
        QVERIFY(row.value(u"style_id"_qs).isNull());
        QCOMPARE(row.value(u"style_name"_qs).toString(), u"Keep Original"_qs);
    }

    void newNoteOpensOrIsOfferedWhenANoteIsOpen_data()
    {
        QTest::addColumn<bool>("noteOpen");
        QTest::addColumn<bool>("lowVolume");
        QTest::addColumn<QString>("route");

        QTest::newRow("nothing open") << false << false << u"/note/n-1?fresh=1"_qs;
        QTest::newRow("nothing open, quiet recording") << false << true << u"/note/n-1?fresh=1&lowVolume=1"_qs;
        QTest::newRow("a note is open") << true << false << u"/note/n-1?fresh=1"_qs;
        QTest::newRow("a note is open, quiet recording") << true << true << u"/note/n-1?fresh=1&lowVolume=1"_qs;
    }

    // Calls handleNoteCreated directly, without a save, so only the choice between opening and
    // offering is under test.
    void newNoteOpensOrIsOfferedWhenANoteIsOpen()
    {
        QFETCH(bool, noteOpen);
        QFETCH(bool, lowVolume);
        QFETCH(QString, route);

        PanelBench bench;
        if (noteOpen)
            bench.openNote = u"other"_qs;
        RecordingPanelController panel(bench.services());
        panel.saver().handleNoteCreated(u"n-1"_qs, lowVolume);

        // The note is announced in both cases, whether it is opened or only offered.
        QCOMPARE(bench.publishedNotes, QStringList{u"n-1"_qs});
        if (!noteOpen) {
            QCOMPARE(bench.routes, QStringList{route});
            QVERIFY(bench.snacks.isEmpty());
            return;
        }
        // The open note stays; "View" opens the new one.
        QVERIFY(bench.routes.isEmpty());
        QCOMPARE(bench.snacks, QStringList{u"Note created"_qs});
        QVERIFY(bench.snackAction);
        // Runs the snack's action as a tap on it would, and it must lead to the same route that
        // opens directly when no note is open.
        bench.snackAction();
        QCOMPARE(bench.routes, QStringList{route});
    }
};

QTEST_GUILESS_MAIN(TestRecordingPanelController)
#include "tst_recording_panel_controller.moc"
