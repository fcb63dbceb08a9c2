/*
 * Drives a player controller against a fake player and a local audio store, then checks both the
 * state it ends in and the exact calls the player received. Each test builds its own PlayerFixture
 * and makes the controller before it touches world.player. Seeking and loading return tasks, which
 * awaitTask runs to their end before anything is compared. A download only reports whether it is
 * running, so its outcome has to be waited for in the event loop. Network status, row and signed
 * links are set on the fixture, and its counters show which requests were made.
 */
#include "domain/notes/models/note.h"
#include "player_fixture.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace corvella;
using Ms = std::chrono::milliseconds;

// The controller's own decisions, over a fake player and a local audio store of the test's own.
class TestNotePlayerController : public QObject
{
    Q_OBJECT

private:
    // The path is passed on as given, so a test can tell a note with no path value (std::nullopt)
    // from one whose path is an empty string. The purge time is set only on request, and always to
    // the same instant.
    static Note noteWith(const QString &id, std::optional<QString> path, bool purged)
    {
        NoteFields fields;
        fields.id = id;
        fields.audioStoragePath = std::move(path);
        if (purged)
            fields.audioPurgedAt = Timestamp::fromUsecsSinceEpoch(1'700'000'000'000'000);
        return Note(fields);
    }

private slots:
    // A duration of 0 counts as unknown: the upper bound is dropped but the lower one stays. With
    // 10 000 ms known, 12 000 becomes 10 000 and -500 becomes 0; with 0 known, 12 000 is kept
    // while -1 still becomes 0.
    void clampKeepsPositionsWithinTheKnownDuration_data()
    {
        QTest::addColumn<qint64>("durationMs");
        QTest::addColumn<qint64>("askedMs");
        QTest::addColumn<qint64>("expectedMs");
        QTest::newRow("negative becomes zero") << qint64(10'000) << qint64(-500) << qint64(0);
        QTest::newRow("within") << qint64(10'000) << qint64(4'000) << qint64(4'000);
        QTest::newRow("at the end") << qint64(10'000) << qint64(10'000) << qint64(10'000);
        QTest::newRow("past the end becomes the end") << qint64(10'000) << qint64(12'000) << qint64(10'000);
        QTest::newRow("unknown duration leaves it") << qint64(0) << qint64(12'000) << qint64(12'000);
        QTest::newRow("unknown duration, negative") << qint64(0) << qint64(-1) << qint64(0);
    }

    void clampKeepsPositionsWithinTheKnownDuration()
    {
        QFETCH(qint64, durationMs);
        QFETCH(qint64, askedMs);
        QFETCH(qint64, expectedMs);
        PlayerFixture world;
        auto controller = world.makeController(PlayerFixture::newNoteId());
        // The controller learns the duration from the player's report, so no recording has to be
        // loaded before clamp can use it.
        world.player->reportDuration(Ms(durationMs));
        QCOMPARE(controller->clamp(Ms(askedMs)), Ms(expectedMs));
    }

    // The playing column is the state of the fake player after the call, and anyRequest tells
    // whether the note's row was read. Answers that can be given locally, such as a purged note or
    // an offline verdict, must come without a row read.
    void seekAndPlayOutcomes_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("playing");
        QTest::addColumn<bool>("anyRequest");
        QTest::newRow("source loaded") << "loaded" << int(NoteSeekResult::playing) << true << false;
        QTest::newRow("local recording") << "local" << int(NoteSeekResult::playing) << true << false;
        QTest::newRow("download running") << "downloading" << int(NoteSeekResult::downloading) << false << true;
        QTest::newRow("purged note") << "purged" << int(NoteSeekResult::removed) << false << false;
        QTest::newRow("note without audio") << "noAudio" << int(NoteSeekResult::noAudio) << false << false;
        QTest::newRow("cloud audio, online") << "cloud" << int(NoteSeekResult::downloading) << false << true;
        QTest::newRow("cloud audio, offline") << "offline" << int(NoteSeekResult::failed) << false << false;
        QTest::newRow("cloud audio, blocked") << "blocked" << int(NoteSeekResult::failed) << false << false;
    }

    void seekAndPlayOutcomes()
    {
        QFETCH(QString, setup);
        QFETCH(int, expected);
        QFETCH(bool, playing);
        QFETCH(bool, anyRequest);
        PlayerFixture world;
        const QString noteId = PlayerFixture::newNoteId();
        // A row read that never answers keeps a started download running.
        auto controller = world.makeController(noteId);
        world.holdSignedUrls();
        // The row carries a path so that a started download does not end as missing, and the held
        // links keep it from finishing while the checks run.
        world.row = QJsonObject{{"audio_storage_path", "u/" + noteId + ".m4a"}};

        // The "cloud" row matches no branch: with no note bound, no local recording and the
        // network status left alone, the audio can only come from the cloud.
        if (setup == QLatin1String("loaded")) {
            const LocalAudioEntry entry = world.storeRecording(noteId);
            QVERIFY(awaitTask(controller->load(entry)));
        } else if (setup == QLatin1String("local")) {
            world.storeRecording(noteId);
        } else if (setup == QLatin1String("downloading")) {
            // Started before the seek, so seekAndPlay meets a running download and must report
            // that one instead of failing.
            QVERIFY(controller->download());
        } else if (setup == QLatin1String("purged")) {
            controller->bindNote(noteWith(noteId, std::nullopt, true));
        } else if (setup == QLatin1String("noAudio")) {
            controller->bindNote(noteWith(noteId, QString(), false));
        } else if (setup == QLatin1String("offline")) {
            world.status = NetworkStatus::offline;
        } else if (setup == QLatin1String("blocked")) {
            world.status = NetworkStatus::blocked;
        }

        // The task ends as soon as the outcome is known. For a download that is when it is
        // running, not when the audio has arrived.
        const NoteSeekResult result = awaitTask(controller->seekAndPlay(Ms(2'000)));
        QCOMPARE(int(result), expected);
        QCOMPARE(world.player->isPlaying(), playing);
        if (playing)
            QCOMPARE(world.player->position, Ms(2'000));
        // The count is compared with zero only, so this shows whether a request was made, not how
        // many; aDownloadIsNotStartedTwice checks the number.
        QCOMPARE(world.rowReads > 0, anyRequest);
        // A failed result must also leave its reason in the state. Only the offline and blocked
        // setups expect failed, so two reasons cover the choice.
        if (result == NoteSeekResult::failed) {
            QCOMPARE(controller->state().fetch, NotePlayerFetch::failed);
            QCOMPARE(controller->state().fetchError,
                     setup == QLatin1String("offline") ? NotePlayerFetchError::offline : NotePlayerFetchError::blocked);
        }
    }

    // A load is skipped when the entry matches the loaded source, and the trim bounds are part of
    // that match. Comparing the file alone would leave the old trim in force after an edit.
    void loadSkipsTheSameSourceAndReloadsAChangedTrim()
    {
        // GIVEN a note's recording loaded once
        PlayerFixture world;
        const QString noteId = PlayerFixture::newNoteId();
        auto controller = world.makeController(noteId);
        const LocalAudioEntry entry = world.storeRecording(noteId, 12.5);
        QVERIFY(awaitTask(controller->load(entry)));
        // Each source given to the player adds one call with "file:" in it, so the filtered size
        // counts real loads and ignores play, seek and speed calls.
        QCOMPARE(world.player->calls.filter("file:").size(), 1);
        // The entry stores seconds and the state milliseconds: 12.5 s becomes 12 500 ms.
        QCOMPARE(controller->state().duration, Ms(12'500));
        QVERIFY(controller->state().hasSource);

        // WHEN the same entry is loaded again THEN the player is not touched
        QVERIFY(awaitTask(controller->load(entry)));
        QCOMPARE(world.player->calls.filter("file:").size(), 1);

        // WHEN one trim bound changes (the file chosen stays the same) THEN it loads again
        const auto trimmed = awaitTask(world.store->setTrim(noteId, 1'000, std::nullopt));
        // Setting a trim yields an optional entry, so it is checked before it is dereferenced
        // below. QVERIFY leaves the test when it is empty.
        QVERIFY(trimmed);
        QVERIFY(awaitTask(controller->load(*trimmed)));
        QCOMPARE(world.player->calls.filter("file:").size(), 2);
    }

    // The first load succeeds on purpose: the failed one must also drop the source that was there
    // before, not just refuse the new one.
    void loadOfAMissingFileLeavesNoSource()
    {
        PlayerFixture world;
        const QString noteId = PlayerFixture::newNoteId();
        auto controller = world.makeController(noteId);
        LocalAudioEntry entry = world.storeRecording(noteId);
        QVERIFY(awaitTask(controller->load(entry)));
        QVERIFY(QFile::remove(entry.filePath));
        // Makes the entry differ from the loaded one. Unchanged, it would be taken for the same
        // source and the load would be skipped without noticing that the file is gone.
        entry.trimStartMs = 5;
        QVERIFY(!awaitTask(controller->load(entry)));
        QVERIFY(!controller->state().hasSource);
    }

    void loadAppliesAChangedSpeedToTheNewSource()
    {
        PlayerFixture world;
        const QString noteId = PlayerFixture::newNoteId();
        auto controller = world.makeController(noteId);
        controller->setSpeed(1.5);
        // Drops the call made by setSpeed itself, so that a speed call found below can only come
        // from the load.
        world.player->calls.clear();
        QVERIFY(awaitTask(controller->load(world.storeRecording(noteId))));
        // Only the first two calls are compared, and their order matters: the file is set first,
        // then the speed is applied to it. Later calls are left open.
        QCOMPARE(world.player->calls.mid(0, 2), QStringList({"file:" + world.player->filePath, "speed:1.5"}));
    }

    // The state shows the speed the player accepted. 1.25 is taken; when 2.0 is refused the state
    // returns to 1.25, not to a default, and the refusal is logged.
    void aRefusedSpeedIsPutBack()
    {
        PlayerFixture world;
        auto controller = world.makeController(PlayerFixture::newNoteId());
        controller->setSpeed(1.25);
        QCOMPARE(controller->state().speed, 1.25);
        world.player->refuseSpeed = true;
        controller->setSpeed(2.0);
        QCOMPARE(controller->state().speed, 1.25);
        QVERIFY(world.logged.last().startsWith("[NotePlayer] setSpeed(2) failed: "));
    }

    void theEndPausesAndGoesBackToTheStart()
    {
        PlayerFixture world;
        const QString noteId = PlayerFixture::newNoteId();
        auto controller = world.makeController(noteId);
        QVERIFY(awaitTask(controller->load(world.storeRecording(noteId))));
        controller->play();
        QVERIFY(controller->state().isPlaying);
        // Moves away from the start, so that going back to it is a real change.
        world.player->reportPosition(Ms(10'000));
        world.player->calls.clear();

        world.player->reportCompleted();

        QVERIFY(!controller->state().isPlaying);
        // The whole list is compared, so the end causes exactly these two calls, with the pause
        // before the seek.
        QCOMPARE(world.player->calls, QStringList({"pause", "seek:0"}));
    }

    void playAndPauseNeedASourceAndAPlayingPlayer()
    {
        PlayerFixture world;
        const QString noteId = PlayerFixture::newNoteId();
        auto controller = world.makeController(noteId);
        // Without a source both calls must stop in the controller; the player is not asked at all.
        controller->play();
        controller->pause();
        QVERIFY(world.player->calls.isEmpty());

        QVERIFY(awaitTask(controller->load(world.storeRecording(noteId))));
        world.player->calls.clear();
        // The two toggles differ only in the playing state they find: the first sees a stopped
        // player and plays, the second sees it playing and pauses.
        controller->togglePlay();
        controller->togglePlay();
        QCOMPARE(world.player->calls, QStringList({"play", "pause"}));
    }

    // The target is the shown position plus the step, then clamped. 7 000 + 5 000 = 12 000 is cut
    // to the 8 000 duration; from there -10 000 gives -2 000, which becomes 0. Reported values are
    // enough, no source is loaded.
    void seekByMovesFromTheShownPosition()
    {
        PlayerFixture world;
        auto controller = world.makeController(PlayerFixture::newNoteId());
        world.player->reportDuration(Ms(8'000));
        world.player->reportPosition(Ms(7'000));
        controller->seekBy(Ms(5'000));
        QCOMPARE(world.player->position, Ms(8'000));
        controller->seekBy(Ms(-10'000));
        QCOMPARE(world.player->position, Ms(0));
    }

    void releaseLeavesNothingLoaded()
    {
        PlayerFixture world;
        const QString noteId = PlayerFixture::newNoteId();
        auto controller = world.makeController(noteId);
        const LocalAudioEntry entry = world.storeRecording(noteId);
        QVERIFY(awaitTask(controller->load(entry)));
        controller->play();
        // A position other than zero is needed here, or the reset after release could not be seen.
        world.player->reportPosition(Ms(3'000));

        controller->release();

        QVERIFY(!controller->state().hasSource);
        QVERIFY(!controller->state().isPlaying);
        QCOMPARE(controller->state().position, Ms(0));
        // The same entry loads again afterwards: the loaded-source key went with the source.
        world.player->calls.clear();
        QVERIFY(awaitTask(controller->load(entry)));
        QCOMPARE(world.player->calls.filter("file:").size(), 1);
    }

    // Cancelling acts only on a running download and clearing only on a failed one. The steps
    // share one controller and follow each other: idle, failed, cleared back to idle, then
    // running.
    void cancelAndClearOnlyActInTheirState()
    {
        PlayerFixture world;
        auto controller = world.makeController(PlayerFixture::newNoteId());
        QSignalSpy changes(controller.get(), &NotePlayerController::stateChanged);
        // Compared after the idle cancel together with the signal count, so a cancel with nothing
        // to stop shows neither in the generation nor to listeners.
        const quint64 generation = controller->generationForTesting();
        controller->cancelDownload();
        QCOMPARE(controller->generationForTesting(), generation);
        QCOMPARE(changes.size(), 0);

        // A failed download: clearing goes back to idle, cancelling does nothing.
        world.status = NetworkStatus::offline;
        // Offline is decided before anything is started, so download returns false and the failed
        // state can be read at once, without waiting.
        QVERIFY(!controller->download());
        QCOMPARE(controller->state().fetch, NotePlayerFetch::failed);
        controller->cancelDownload();
        QCOMPARE(controller->state().fetch, NotePlayerFetch::failed);
        controller->clearFetchError();
        QCOMPARE(controller->state().fetch, NotePlayerFetch::idle);
        QVERIFY(!controller->state().fetchError);

        // A running download: clearing does nothing.
        world.status = NetworkStatus::online;
        world.holdSignedUrls();
        world.row = QJsonObject{{"audio_storage_path", "u/x.m4a"}};
        QVERIFY(controller->download());
        controller->clearFetchError();
        QCOMPARE(controller->state().fetch, NotePlayerFetch::downloading);
    }

    void aDownloadIsNotStartedTwice()
    {
        PlayerFixture world;
        auto controller = world.makeController(PlayerFixture::newNoteId());
        world.holdSignedUrls();
        world.row = QJsonObject{{"audio_storage_path", "u/x.m4a"}};
        QVERIFY(controller->download());
        // True means that a download is running, not that this call started it. The second call
        // joins the first, even with its argument set.
        QVERIFY(controller->download(true));
        // Runs the event loop for a while, so that a wrongly started second row read would have
        // time to be counted.
        QTest::qWait(50);
        QCOMPARE(world.rowReads, 1);
    }

    void aRowWithoutAPathIsMissing_data()
    {
        QTest::addColumn<bool>("hasRow");
        QTest::newRow("no row") << false;
        QTest::newRow("row without a path") << true;
    }

    void aRowWithoutAPathIsMissing()
    {
        QFETCH(bool, hasRow);
        PlayerFixture world;
        auto controller = world.makeController(PlayerFixture::newNoteId());
        if (hasRow)
            world.row = QJsonObject{{"audio_storage_path", QJsonValue::Null}};
        // The download starts, since the path is looked up only afterwards. The error therefore
        // comes later and has to be waited for.
        QVERIFY(controller->download());
        QVERIFY(QTest::qWaitFor([&] { return controller->state().fetch != NotePlayerFetch::downloading; }));
        QCOMPARE(controller->state().fetchError, NotePlayerFetchError::missing);
        // Without a path there is nothing to sign, so the download must end before it asks for a
        // link.
        QCOMPARE(world.signedUrls, 0);
    }
};

// Runs the tests under a QCoreApplication, which gives the waits an event loop without needing a
// display. The moc output is included below because the Q_OBJECT class is defined in this source
// file.
QTEST_GUILESS_MAIN(TestNotePlayerController)
#include "tst_note_player_controller.moc"
