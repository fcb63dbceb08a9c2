/*
 * Drives the save manager through the fakes of SaveWorld and checks the step a save ends in, the
 * states published on the way and the uploads asked for. Starting a note, an upload outcome, a
 * foreground retry and the hand-over before quitting all act on the same per-note state. Tests
 * that look at a save midway hold one of its steps at the world's gate, act while it waits, then
 * open the gate and await the save. Each test builds its own world, so no state carries over.
 */
#include "save_world.h"
#include "voice_memo_save_metatype.h"

#include <QTest>

using namespace corvella;
using namespace corvella::test;

// These types are used as table columns, and QTest::addColumn accepts only declared metatypes.
Q_DECLARE_METATYPE(corvella::test::CleanUp)
Q_DECLARE_METATYPE(corvella::UploadKind)
Q_DECLARE_METATYPE(std::optional<corvella::VoiceMemoSaveStep>)

namespace {
const QString kSavedNoteId = QStringLiteral("note-1");
}

class TestVoiceMemoSaveManager : public QObject
{
    Q_OBJECT

private slots:
    void startEndsIn_data()
    {
        QTest::addColumn<CleanUp>("cleanUp");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("enqueueThrows");
        QTest::addColumn<VoiceMemoSaveStep>("step");
        QTest::addColumn<QString>("uploadedFile"); // "copy", "raw" or "" for no job
        QTest::addColumn<bool>("isMp3");

        using S = VoiceMemoSaveStep;
        QTest::newRow("playback copy, online") << CleanUp::copy << false << true << true << false << S::uploading << "copy" << true;
        QTest::newRow("no copy: the raw take as m4a") << CleanUp::none << false << true << true << false << S::uploading << "raw" << false;
        QTest::newRow("empty audio is never uploaded") << CleanUp::copy << true << true << true << false << S::failed << "" << false;
        QTest::newRow("signed out queues nothing") << CleanUp::copy << false << false << true << false << S::notUploaded << "" << false;
        // Being offline does not stop the job from being queued; it only changes the step shown,
        // since the upload has to wait for a connection.
        QTest::newRow("offline queues, kept here") << CleanUp::copy << false << true << false << false << S::notUploaded << "copy" << true;
        // With no path there is nothing to keep or send, so the save fails; in the next row a path
        // is already known, and the same kind of exception ends as notUploaded.
        QTest::newRow("clean-up throws before a path") << CleanUp::throws << false << true << true << false << S::failed << "" << false;
        // The fake throws before it records the job, so the list stays empty although the manager
        // had a copy to send.
        QTest::newRow("enqueue throws after a path") << CleanUp::copy << false << true << true << true << S::notUploaded << "" << false;
    }
    void startEndsIn()
    {
        QFETCH(CleanUp, cleanUp);
        QFETCH(bool, empty);
        QFETCH(bool, signedIn);
        QFETCH(bool, online);
        QFETCH(bool, enqueueThrows);
        QFETCH(VoiceMemoSaveStep, step);
        QFETCH(QString, uploadedFile);
        QFETCH(bool, isMp3);
        SaveWorld world;
        world.cleanUp = cleanUp;
        world.empty = empty;
        world.online = online;
        world.enqueueThrows = enqueueThrows;
        if (!signedIn)
            world.userId.reset();
        const QString raw = world.rawPath(kSavedNoteId);

        // In the rows where a fake throws, the exception has to end as a step of the note, not
        // reach the caller of start.
        awaitTask(world.manager->start(kSavedNoteId, raw, 12.5));

        QCOMPARE(world.stepOf(kSavedNoteId), step);
        // Cleaning at 0.0 is published before any report from the clean-up; the fake sends none
        // here, so the zero comes from the manager.
        QCOMPARE(world.published.value(kSavedNoteId).first(), VoiceMemoSaveState::cleaning(0.0));
        // Progress belongs to cleaning alone, so it must be gone from the final state.
        QVERIFY(!world.manager->stateOf(kSavedNoteId)->progress);
        if (uploadedFile.isEmpty()) {
            QVERIFY(world.enqueued.isEmpty());
            return;
        }
        QCOMPARE(world.enqueued.size(), 1);
        const Enqueued job = world.enqueued.first();
        // chopped(4) removes ".m4a", so note-1.m4a gives note-1.playback.mp3, the name the fake
        // clean-up writes.
        QCOMPARE(job.path, uploadedFile == QLatin1String("raw") ? raw : raw.chopped(4) + QStringLiteral(".playback.mp3"));
        QCOMPARE(job.isMp3, isMp3);
        QCOMPARE(job.userId, QStringLiteral("user-1"));
        QCOMPARE(job.seconds, 12.5);
    }

    // The integrity check can veto an upload only by answering that the take is empty. If it
    // throws, the answer is unknown and the take is still queued, so that a recording is not held
    // back by a failed check.
    void aCheckThatCannotRunDoesNotBlockTheUpload()
    {
        SaveWorld world;
        world.checkThrows = true;
        awaitTask(world.manager->start(kSavedNoteId, world.rawPath(kSavedNoteId), 3));
        QCOMPARE(world.stepOf(kSavedNoteId), VoiceMemoSaveStep::uploading);
        QCOMPARE(world.enqueued.size(), 1);
    }

    void progressStaysWithinZeroAndOne()
    {
        SaveWorld world;
        // The list mixes values below and above the range, one that is not a number, and a step
        // backwards from 1.8 to 0.9.
        world.progressReports = {-0.4, 0.25, 1.8, std::numeric_limits<double>::quiet_NaN(), 0.9};
        awaitTask(world.manager->start(kSavedNoteId, world.rawPath(kSavedNoteId), 3));
        QList<double> seen;
        for (const VoiceMemoSaveState &state : world.published.value(kSavedNoteId)) {
            if (state.step == VoiceMemoSaveStep::cleaning) {
                QVERIFY(state.progress);
                seen.append(*state.progress);
            } else {
                // Any state after cleaning must come without progress.
                QVERIFY(!state.progress);
            }
        }
        // NaN fails both comparisons, so a published NaN fails the test as surely as -0.4 would.
        // Whether the manager drops or replaces it is left open.
        for (double value : std::as_const(seen))
            QVERIFY2(value >= 0.0 && value <= 1.0, qPrintable(QString::number(value)));
        QVERIFY(seen.contains(0.25));
        // 1.8 is expected to show as 1.0: capped, not dropped.
        QVERIFY(seen.contains(1.0));
    }

    void theManagerMayGoWhileAStepWaits_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("enqueued");
        QTest::newRow("clean-up") << "clean-up" << 0;
        QTest::newRow("integrity check") << "integrity check" << 0;
        // The fake queue records the job before it waits, so one job is already there when the
        // manager goes. In the two rows above, the save has not reached the queue yet.
        QTest::newRow("enqueue") << "enqueue" << 1;
    }
    void theManagerMayGoWhileAStepWaits()
    {
        QFETCH(QString, step);
        QFETCH(int, enqueued);
        // GIVEN a save held at one of its steps, with someone waiting for its job
        SaveWorld world;
        world.holdCleanUp = step == QLatin1String("clean-up");
        // The value "clean-up" matches neither step that hold() is asked about, so in that row
        // holdCleanUp alone does the holding.
        world.holdAt = step;
        QCoro::Task<> saving = world.manager->start(kSavedNoteId, world.rawPath(kSavedNoteId), 3);
        // Proves that the save is really suspended at the step; otherwise the reset below would
        // come after its end and test nothing.
        QVERIFY(!saving.isReady());
        bool jobEnded = false;
        auto waiting = [&]() -> QCoro::Task<> {
            co_await world.manager->awaitJob(kSavedNoteId);
            jobEnded = true;
        }();

        // WHEN the manager, and with it its recordings and uploads, goes before the step answers
        world.manager.reset();
        world.gate->open();

        // THEN the save ends without touching them, and the job's waiter is let go
        awaitTask(std::move(saving));
        QTRY_VERIFY(jobEnded);
        // After the step answers, the save must not go on to queue anything, so the count stays
        // where it was when the manager went.
        QCOMPARE(world.enqueued.size(), enqueued);
    }

    // The note's running save is the one that counts: a second start returns without a second
    // clean-up, and awaiting the job means awaiting the first start.
    void aSecondStartWhileActiveIsIgnored()
    {
        // GIVEN a save whose clean-up is still running
        SaveWorld world;
        world.holdCleanUp = true;
        QCoro::Task<> first = world.manager->start(kSavedNoteId, world.rawPath(kSavedNoteId), 3);
        QCOMPARE(world.stepOf(kSavedNoteId), VoiceMemoSaveStep::cleaning);

        // WHEN the note is started again, and its job awaited
        awaitTask(world.manager->start(kSavedNoteId, world.rawPath(kSavedNoteId), 3));
        bool jobEnded = false;
        auto waiting = [&]() -> QCoro::Task<> {
            co_await world.manager->awaitJob(kSavedNoteId);
            jobEnded = true;
        }();

        // THEN only one clean-up ran, and the job ends with the first start
        QCOMPARE(world.cleanUps, 1);
        // The second start has already returned, but that must not count as the end of the job.
        QVERIFY(!jobEnded);
        world.gate->open();
        awaitTask(std::move(first));
        QTRY_VERIFY(jobEnded);
        // The ignored start must not leave a job of its own behind, so there is one upload for the
        // two calls.
        QCOMPARE(world.enqueued.size(), 1);
    }

    void aFinishedSaveRunsAgainOnStart_data()
    {
        QTest::addColumn<VoiceMemoSaveStep>("ended");
        QTest::newRow("failed") << VoiceMemoSaveStep::failed;
        QTest::newRow("not uploaded") << VoiceMemoSaveStep::notUploaded;
        QTest::newRow("uploaded") << VoiceMemoSaveStep::uploaded;
    }
    void aFinishedSaveRunsAgainOnStart()
    {
        QFETCH(VoiceMemoSaveStep, ended);
        SaveWorld world;
        // An outcome alone puts the note in uploaded or notUploaded, without any earlier start.
        world.manager->takeOutcome({kSavedNoteId, UploadKind::voiceMemo, ended == VoiceMemoSaveStep::uploaded});
        // No outcome leads to failed, so that row runs a start on an empty recording, then clears
        // the flag so the next start can succeed.
        if (ended == VoiceMemoSaveStep::failed) {
            world.empty = true;
            awaitTask(world.manager->start(kSavedNoteId, world.rawPath(kSavedNoteId), 3));
            world.empty = false;
        }
        QCOMPARE(world.stepOf(kSavedNoteId), ended);

        awaitTask(world.manager->start(kSavedNoteId, world.rawPath(kSavedNoteId), 3));

        QCOMPARE(world.stepOf(kSavedNoteId), VoiceMemoSaveStep::uploading);
        // The setup queued nothing, not even the failed start, so the single job comes from the
        // second run.
        QCOMPARE(world.enqueued.size(), 1);
    }

    void outcomesSettleAnyNote_data()
    {
        QTest::addColumn<UploadKind>("kind");
        QTest::addColumn<bool>("success");
        QTest::addColumn<std::optional<VoiceMemoSaveStep>>("step");
        QTest::newRow("landed") << UploadKind::voiceMemo << true << std::optional(VoiceMemoSaveStep::uploaded);
        QTest::newRow("failed") << UploadKind::voiceMemo << false << std::optional(VoiceMemoSaveStep::notUploaded);
        // An outcome of another upload kind must leave the note without a state, even when it
        // reports success.
        QTest::newRow("other kinds ignored") << UploadKind::audioImport << true << std::optional<VoiceMemoSaveStep>();
    }
    void outcomesSettleAnyNote()
    {
        QFETCH(UploadKind, kind);
        QFETCH(bool, success);
        QFETCH(std::optional<VoiceMemoSaveStep>, step);
        SaveWorld world;
        // This manager never started the note. Queued uploads can land after the app was
        // restarted, so an outcome has to create the state by itself.
        world.manager->takeOutcome({QStringLiteral("from-an-earlier-run"), kind, success});
        const std::optional<VoiceMemoSaveState> state = world.manager->stateOf(QStringLiteral("from-an-earlier-run"));
        QCOMPARE(state ? std::optional(state->step) : std::nullopt, step);
    }

    // The step after an offline save is not final: the job stays queued, and its outcome later
    // moves the note and its label on.
    void offlineSaveTurnsUploadedWhenItsUploadLands()
    {
        SaveWorld world;
        world.online = false;
        awaitTask(world.manager->start(kSavedNoteId, world.rawPath(kSavedNoteId), 3));
        QCOMPARE(world.stepOf(kSavedNoteId), VoiceMemoSaveStep::notUploaded);
        QCOMPARE(world.manager->stateOf(kSavedNoteId)->label(), QStringLiteral("Saved on this device"));

        world.manager->takeOutcome({kSavedNoteId, UploadKind::voiceMemo, true});

        QCOMPARE(world.stepOf(kSavedNoteId), VoiceMemoSaveStep::uploaded);
        QCOMPARE(world.manager->stateOf(kSavedNoteId)->label(), QStringLiteral("Saved"));
    }

    void retryUploads_data()
    {
        QTest::addColumn<QString>("before"); // "started", "copy stored", "raw stored", "nothing"
        QTest::addColumn<bool>("cleaned");
        QTest::addColumn<bool>("isMp3");
        QTest::addColumn<double>("seconds");
        QTest::newRow("path recorded by start") << "started" << false << true << 3.0;
        // storeEntry writes seconds * 64 * 125 bytes for a complete copy, since 1 kbit/s is 125
        // bytes a second: 8 seconds give 64,000 bytes.
        QTest::newRow("after a restart, complete copy") << "copy stored" << false << true << 8.0;
        QTest::newRow("after a restart, raw only: cleaned first") << "raw stored" << true << true << 8.0;
    }
    void retryUploads()
    {
        QFETCH(QString, before);
        QFETCH(bool, cleaned);
        QFETCH(bool, isMp3);
        QFETCH(double, seconds);
        SaveWorld world;
        if (before == QLatin1String("started")) {
            // Signed out, start makes the copy but queues nothing. No entry is stored either, so
            // the retry can rely only on the path and the 3 seconds the manager kept; the other
            // rows carry 8 seconds to tell the sources apart.
            world.userId.reset();
            awaitTask(world.manager->start(kSavedNoteId, world.rawPath(kSavedNoteId), 3));
            world.userId = QStringLiteral("user-1");
        } else {
            world.storeEntry(kSavedNoteId, 8, before == QLatin1String("copy stored"));
        }
        // In the "started" row the first start has already cleaned once, so only the difference
        // shows what the retry did.
        const int cleanUpsBefore = world.cleanUps;
        // Dropping the earlier states makes first() below the first state of the retry.
        world.published.clear();

        awaitTask(world.manager->retryUpload(kSavedNoteId));

        QCOMPARE(world.cleanUps - cleanUpsBefore, cleaned ? 1 : 0);
        QCOMPARE(world.published.value(kSavedNoteId).first().step, cleaned ? VoiceMemoSaveStep::cleaning : VoiceMemoSaveStep::uploading);
        // The retry withdraws the note's background job, so that the same take is not sent both by
        // the queue and in the foreground.
        QCOMPARE(world.cancelled, QStringList{kSavedNoteId});
        QCOMPARE(world.uploadedNow.size(), 1);
        QCOMPARE(world.uploadedNow.first().isMp3, isMp3);
        QCOMPARE(world.uploadedNow.first().seconds, seconds);
        QCOMPARE(world.stepOf(kSavedNoteId), VoiceMemoSaveStep::uploaded);
        // The retry sends in the foreground and must not leave a job in the queue as well.
        QVERIFY(world.enqueued.isEmpty());
    }

    void retryWithoutAnythingToSendChangesNothing()
    {
        SaveWorld world;
        awaitTask(world.manager->retryUpload(kSavedNoteId));
        // With no recorded path and no local entry, the note must not even get a state, or a card
        // would show a save that does not exist.
        QVERIFY(!world.manager->stateOf(kSavedNoteId));
        QVERIFY(world.cancelled.isEmpty());
    }

    void retryOfAnUnreadableFileEndsNotUploaded()
    {
        SaveWorld world;
        world.storeEntry(kSavedNoteId, 8, true);
        // Both files go while the entry stays, and the clean-up is set to yield no copy. The retry
        // therefore finds a path but no bytes to read.
        QFile::remove(world.entries.value(kSavedNoteId).playbackEnhancedPath());
        QFile::remove(world.rawPath(kSavedNoteId));
        world.cleanUp = CleanUp::none;

        awaitTask(world.manager->retryUpload(kSavedNoteId));

        // The retry must stop before the upload and must not send an empty body.
        QVERIFY(world.uploadedNow.isEmpty());
        QCOMPARE(world.stepOf(kSavedNoteId), VoiceMemoSaveStep::notUploaded);
    }

    void awaitJobOfANoteNeverStartedEndsAtOnce()
    {
        SaveWorld world;
        QCoro::Task<> waiting = world.manager->awaitJob(QStringLiteral("never"));
        // Ready without the event loop having run: there is no job to wait for.
        QVERIFY(waiting.isReady());
    }

    void quitDuringCleanUpQueuesTheRawTakeOnce()
    {
        // GIVEN a save still cleaning, its raw take in the local store
        SaveWorld world;
        world.holdCleanUp = true;
        // The entry gets a raw file and no playback copy, so the raw take is all there is to hand
        // over while the clean-up is held.
        world.storeEntry(kSavedNoteId, 40, false);
        QCoro::Task<> saving = world.manager->start(kSavedNoteId, world.rawPath(kSavedNoteId), 40);

        // WHEN the app is about to quit
        awaitTask(world.manager->beforeQuit());

        // THEN the raw .m4a is queued and the note shows it is saving
        QCOMPARE(world.enqueued.size(), 1);
        QCOMPARE(world.enqueued.first().path, world.rawPath(kSavedNoteId));
        // The format flag has to match the file handed over: the raw take is .m4a, even though a
        // finished clean-up would have given an MP3.
        QVERIFY(!world.enqueued.first().isMp3);
        QCOMPARE(world.enqueued.first().seconds, 40.0);
        QCOMPARE(world.stepOf(kSavedNoteId), VoiceMemoSaveStep::uploading);

        // AND WHEN the clean-up still ends, and quit is asked again, no second upload starts
        world.gate->open();
        awaitTask(std::move(saving));
        awaitTask(world.manager->beforeQuit());
        QCOMPARE(world.enqueued.size(), 1);
        QCOMPARE(world.stepOf(kSavedNoteId), VoiceMemoSaveStep::uploading);
    }

    void quitSignedOutHandsNothingOff()
    {
        SaveWorld world;
        world.holdCleanUp = true;
        world.storeEntry(kSavedNoteId, 4, false);
        QCoro::Task<> saving = world.manager->start(kSavedNoteId, world.rawPath(kSavedNoteId), 4);
        // Signing out after the start leaves a save in progress with no user to queue it for.
        world.userId.reset();

        awaitTask(world.manager->beforeQuit());

        QVERIFY(world.enqueued.isEmpty());
        // Nothing was handed over, so the state must stay as it was and not claim an upload.
        QCOMPARE(world.stepOf(kSavedNoteId), VoiceMemoSaveStep::cleaning);
        // The held clean-up uses the world after the gate opens, so the save is brought to its end
        // before the world is destroyed.
        world.gate->open();
        awaitTask(std::move(saving));
    }
};

QTEST_GUILESS_MAIN(TestVoiceMemoSaveManager)
#include "tst_voice_memo_save_manager.moc"
