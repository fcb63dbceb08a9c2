/*
 * Runs real downloads through a signed-in client against a local backend and follows them from the
 * row and signed link to the stored, loaded and perhaps playing recording. One backend and one
 * client serve all tests, while each test has its own fixture, note and controller. A test injects
 * its fault before the download starts, then waits in the event loop until the fetch settles or a
 * set time has passed. Faults are cleared after each test, so replies shaped for one cannot reach
 * the next.
 */
#include "backend_fixture.h"
#include "player_fixture.h"
#include "signed_in_client.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

using namespace corvella;
using Ms = std::chrono::milliseconds;

// Downloads of a note's cloud copy from the stand-in's storage, its replies shaped through the fault hooks.
class TestNotePlayerDownload : public QObject
{
    Q_OBJECT

private:
    test::BackendFixture m_backend;
    // Declared after the backend, so it is destroyed first and the client does not outlive the
    // server it talks to.
    std::unique_ptr<BackendClient> m_client;
    QString m_userId;

    // A note whose recording (bytes long) is stored in the cloud; the world's row points at it.
    QString cloudNote(PlayerFixture &world, int bytes = 256 * 1024)
    {
        const QString noteId = PlayerFixture::newNoteId();
        // The array starts uninitialized, so the loop has to write every byte. The values wrap at
        // 256: index 37 gives 259, stored as 3.
        QByteArray audio(bytes, Qt::Uninitialized);
        for (int i = 0; i < bytes; ++i)
            audio[i] = char(i * 7);
        world.storeInCloud(*m_client, m_userId, noteId, audio, 42.5);
        return noteId;
    }

    // True for idle as well as failed, so it also holds before a download has begun. Wait on it
    // only after the start was confirmed, and check afterwards which of the two it was.
    static bool settled(const NotePlayerController &controller)
    {
        return controller.state().fetch != NotePlayerFetch::downloading;
    }

private slots:
    void initTestCase()
    {
        // The backend has to be running before the client signs in. The sign-in also fills
        // m_userId, which cloudNote needs to store audio.
        QVERIFY(m_backend.start());
        m_client = test::signedInClient(m_backend, QStringLiteral("player@example.com"), m_userId);
        QVERIFY(!m_userId.isEmpty());
    }

    // Qt Test calls this after every test function and every data row, so a fault that was not
    // used up does not leak into the next one.
    void cleanup() { QVERIFY(m_backend.clearFaults()); }

    void aDownloadStoresPlaysAndShowsWholePercents()
    {
        // GIVEN a note whose audio is only in the cloud, and a request to play from 5 s
        PlayerFixture world;
        const QString noteId = cloudNote(world);
        auto controller = world.makeController(noteId);
        QList<double> progress;
        connect(controller.get(), &NotePlayerController::stateChanged, this, [&] {
            // The signal fires for other state changes too, so missing values and repeats are left
            // out. What remains is the sequence of distinct progress steps.
            const std::optional<double> value = controller->state().fetchProgress;
            if (value && (progress.isEmpty() || progress.last() != *value))
                progress << *value;
        });

        // WHEN it plays
        QCOMPARE(awaitTask(controller->seekAndPlay(Ms(5'000))), NoteSeekResult::downloading);
        // seekAndPlay has returned once the download was running; the wish to play from 5 s is
        // kept and carried out when the audio arrives.
        QVERIFY(QTest::qWaitFor([&] { return settled(*controller); }, 20'000));

        // THEN the audio is in the store, loaded and playing from 5 s
        QCOMPARE(controller->state().fetch, NotePlayerFetch::idle);
        QVERIFY(!controller->state().fetchError);
        const auto entry = awaitTask(world.store->get(noteId));
        QVERIFY(entry);
        QCOMPARE(entry->bytes, 256 * 1024);
        QCOMPARE(entry->durationSeconds, 42.5);
        QVERIFY(controller->state().hasSource);
        QCOMPARE(controller->state().duration, Ms(42'500));
        QVERIFY(world.player->isPlaying());
        QCOMPARE(world.player->position, Ms(5'000));
        // The whole download announces the new audio once, not once per progress step.
        QCOMPARE(world.audioChanges, 1);
        // AND the progress rose in whole percents to 100, then went back to none
        QVERIFY(!controller->state().fetchProgress);
        QVERIFY(!progress.isEmpty());
        // Starting below zero lets a first value of 0 pass the strict comparison.
        double previous = -1;
        for (const double value : std::as_const(progress)) {
            QVERIFY(value > previous);
            // Progress is a fraction, so a whole percent is a multiple of 0.01: 0.37 passes, while
            // 0.375 gives 37.5 against 38 and fails. QCOMPARE allows for the small rounding error
            // of doubles.
            QCOMPARE(std::round(value * 100), value * 100);
            previous = value;
        }
        QCOMPARE(previous, 1.0);
    }

    void aBodyWithoutLengthShowsNoProgress()
    {
        PlayerFixture world;
        const QString noteId = cloudNote(world);
        // The reply comes in two pieces, 30 ms apart. With no total to divide by, a percentage
        // cannot be worked out, so the state must hold no progress at all rather than a guess.
        QVERIFY(m_backend.injectFault(QJsonObject{{"storage", "object/sign/"}, {"method", "GET"}, {"status", 200},
                                                  {"chunks", QJsonArray{"first part ", "second part"}},
                                                  {"interval_ms", 30}}));
        auto controller = world.makeController(noteId);
        int progressValues = 0;
        connect(controller.get(), &NotePlayerController::stateChanged, this, [&] {
            if (controller->state().fetchProgress)
                ++progressValues;
        });

        QVERIFY(controller->download());
        QVERIFY(QTest::qWaitFor([&] { return settled(*controller); }, 20'000));

        QCOMPARE(controller->state().fetch, NotePlayerFetch::idle);
        QCOMPARE(progressValues, 0);
        const auto entry = awaitTask(world.store->get(noteId));
        QVERIFY(entry);
        // Both chunks must be stored, joined in order: 11 + 11 = 22 bytes.
        QCOMPARE(entry->bytes, qint64(QByteArray("first part second part").size()));
        // Nobody asked to play.
        QVERIFY(!world.player->isPlaying());
    }

    // A 400 or 404 from storage means that the audio is missing. A 500 says nothing about the
    // file, so the connection decides its name: failed when online, offline when not.
    void failedReplies_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("error");
        QTest::newRow("400") << 400 << true << "missing";
        QTest::newRow("404") << 404 << true << "missing";
        QTest::newRow("500 online") << 500 << true << "failed";
        QTest::newRow("500 offline") << 500 << false << "offline";
    }

    void failedReplies()
    {
        QFETCH(int, status);
        QFETCH(bool, online);
        QFETCH(QString, error);
        PlayerFixture world;
        const QString noteId = cloudNote(world);
        // The fault is used up by one reply. The second download at the end relies on that, since
        // it succeeds without the faults being cleared.
        QVERIFY(m_backend.injectFault(QJsonObject{{"storage", "object/sign/"}, {"method", "GET"}, {"status", status},
                                                  {"body", QJsonObject{{"error", "x"}}}}));
        auto controller = world.makeController(noteId);
        // The connection is lost while the request runs.
        world.online = online;

        // world.status is left alone, so the download is allowed to start; world.online only
        // matters once the reply has failed.
        QCOMPARE(awaitTask(controller->seekAndPlay(Ms(1'000))), NoteSeekResult::downloading);
        QVERIFY(QTest::qWaitFor([&] { return settled(*controller); }, 20'000));

        QCOMPARE(controller->state().fetch, NotePlayerFetch::failed);
        QCOMPARE(controller->state().fetchErrorName(), error);
        QVERIFY(!controller->state().fetchProgress);
        QVERIFY(!awaitTask(world.store->get(noteId)));
        QVERIFY(!world.player->isPlaying());
        // The log line is required only for failures other than missing audio.
        if (error != QLatin1String("missing"))
            QVERIFY(world.logged.last().startsWith("[NotePlayer] download failed for " + noteId + ": "));
        // A failed download does not block the next one.
        QVERIFY(controller->download());
        QVERIFY(QTest::qWaitFor([&] { return settled(*controller); }, 20'000));
        QCOMPARE(controller->state().fetch, NotePlayerFetch::idle);
        // The second download loads the recording without a new request to play.
        QVERIFY(controller->state().hasSource);
    }

    void aVerdictAgainstTheBackendSendsNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        QTest::newRow("offline") << int(NetworkStatus::offline) << "offline";
        QTest::newRow("blocked") << int(NetworkStatus::blocked) << "blocked";
    }

    void aVerdictAgainstTheBackendSendsNothing()
    {
        QFETCH(int, status);
        QFETCH(QString, error);
        PlayerFixture world;
        const QString noteId = cloudNote(world);
        world.status = NetworkStatus(status);
        auto controller = world.makeController(noteId);

        // The verdict is final even with the argument set to true: the call returns false and the
        // state is failed at once, before the row is read.
        QVERIFY(!controller->download(true));

        QCOMPARE(controller->state().fetch, NotePlayerFetch::failed);
        QCOMPARE(controller->state().fetchErrorName(), error);
        QCOMPARE(world.rowReads, 0);
        QCOMPARE(world.signedUrls, 0);
    }

    void stopsDuringADelayedReplyTouchNothing_data()
    {
        QTest::addColumn<bool>("dispose");
        QTest::newRow("cancelled") << false;
        QTest::newRow("disposed") << true;
    }

    void stopsDuringADelayedReplyTouchNothing()
    {
        QFETCH(bool, dispose);
        // GIVEN a download whose reply is held back
        PlayerFixture world;
        const QString noteId = cloudNote(world);
        QVERIFY(m_backend.injectFault(QJsonObject{{"storage", "object/sign/"}, {"method", "GET"}, {"status", 200},
                                                  {"text", "late audio"}, {"delay_ms", 800}}));
        auto controller = world.makeController(noteId);
        QCOMPARE(awaitTask(controller->seekAndPlay(Ms(0))), NoteSeekResult::downloading);
        // Waits until the link was handed out, so that the stop falls between the link and the
        // delayed audio and not before the first request.
        QVERIFY(QTest::qWaitFor([&] { return world.signedUrls == 1; }));

        // WHEN it is cancelled, or the controller disposed, before the reply comes
        QSignalSpy changes(controller.get(), &NotePlayerController::stateChanged);
        if (dispose) {
            controller->dispose();
            QVERIFY(world.player->disposed);
        } else {
            controller->cancelDownload();
            QCOMPARE(controller->state().fetch, NotePlayerFetch::idle);
        }
        // The stop may itself signal a change, as cancelling to idle does. Counting after it makes
        // sure that only later changes fail the test.
        const int changesAfterStop = int(changes.size());
        // Longer than the 800 ms delay, so the late reply would have had time to arrive and do
        // harm.
        QTest::qWait(1'500);

        // THEN nothing more happens to the state, the store or the player
        QCOMPARE(int(changes.size()), changesAfterStop);
        // Cancelling sets the state to idle, but disposing leaves it as it was, so it still reads
        // downloading although nothing is running for it any more.
        QCOMPARE(controller->state().fetch, dispose ? NotePlayerFetch::downloading : NotePlayerFetch::idle);
        QVERIFY(!awaitTask(world.store->get(noteId)));
        QVERIFY(world.player->filePath.isEmpty());
        QCOMPARE(world.audioChanges, 0);
    }
};

QTEST_GUILESS_MAIN(TestNotePlayerDownload)
#include "tst_note_player_download.moc"
