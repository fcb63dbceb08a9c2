#include "backend_fixture.h"
#include "bar_world.h"
#include "signed_in_client.h"

#include <QTest>

using namespace corvella;
using Ms = std::chrono::milliseconds;

// One player bar on its note: what it shows as the recording is read, loaded, downloaded or lost, and what its
// controls do to the note's player.
class TestPlayerBarSession : public QObject
{
    Q_OBJECT

private:
    test::BackendFixture m_backend;
    std::unique_ptr<BackendClient> m_client;
    QString m_userId;

    // A note whose recording is in the bucket and nowhere else.
    QString inCloud(BarWorld &world)
    {
        const QString noteId = PlayerFixture::newNoteId();
        world.player.storeInCloud(*m_client, m_userId, noteId, QByteArray(64 * 1024, 'q'), 30.0);
        return noteId;
    }
    QString cloudPath(BarWorld &world) { return world.player.row->value("audio_storage_path").toString(); }

    static bool downloadEnded(PlayerBarSession &session)
    {
        return QTest::qWaitFor([&] { return session.player().fetch != NotePlayerFetch::downloading; }, 20'000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        m_client = test::signedInClient(m_backend, QStringLiteral("bar@example.com"), m_userId);
        QVERIFY(!m_userId.isEmpty());
    }

    void cleanup() { QVERIFY(m_backend.clearFaults()); }

    void theControlsReachThePlayer()
    {
        // GIVEN a transcribed note with its recording on this device, on a page without a dock
        BarWorld world;
        const QString noteId = PlayerFixture::newNoteId();
        world.storeRecording(noteId, 30);
        PlayerBarSession session(world.scope, BarWorld::note(noteId, "text", std::nullopt));
        QVERIFY(BarWorld::settles(session, PlayerBarView::collapsed));
        QVERIFY(QTest::qWaitFor([&] { return session.player().hasSource; }));
        QCOMPARE(session.duration(), Ms(30'000));
        world.player.player->reportDuration(Ms(30'000));

        // WHEN the controls are used THEN the player follows
        session.togglePlay();
        QVERIFY(world.player.player->isPlaying());
        session.skip(Ms(10'000));
        QCOMPARE(world.player.player->position, Ms(10'000));
        session.seek(Ms(25'000));
        world.player.player->reportPosition(Ms(25'000));
        // Ten seconds on from five before the end stops at the end.
        session.skip(Ms(10'000));
        QCOMPARE(world.player.player->position, Ms(30'000));
        session.setSpeed(1.5);
        QCOMPARE(world.player.player->speed, 1.5);
        session.togglePlay();
        QVERIFY(!world.player.player->isPlaying());
    }

    void theSameEntryNeverReloads()
    {
        BarWorld world;
        const QString noteId = PlayerFixture::newNoteId();
        world.storeRecording(noteId);
        PlayerBarSession session(world.scope, BarWorld::note(noteId, "text", std::nullopt));
        QVERIFY(QTest::qWaitFor([&] { return session.player().hasSource; }));
        QCOMPARE(session.entryLoads(), 1);

        // Player changes and a new note object rebuild the bar but keep the entry.
        session.togglePlay();
        session.seek(Ms(2'000));
        session.setNote(BarWorld::note(noteId, "text, edited", std::nullopt));
        QTest::qWait(50);
        QCOMPARE(session.entryLoads(), 1);

        // A change of the local store reads a new entry, which is handed to the player again.
        world.scope.read(localAudioRevisionProvider).bump();
        QVERIFY(QTest::qWaitFor([&] { return session.entryLoads() == 2; }));
        QCOMPARE(session.choice().view, PlayerBarView::collapsed);
    }

    void chipTaps()
    {
        // GIVEN a dock whose controls are folded, and a paused chip
        BarWorld world;
        const QString noteId = PlayerFixture::newNoteId();
        world.storeRecording(noteId);
        PlayerBarSession session(world.scope, BarWorld::note(noteId, "text", std::nullopt));
        session.setHasDock(true);
        QVERIFY(BarWorld::settles(session, PlayerBarView::dock));
        QVERIFY(QTest::qWaitFor([&] { return session.player().hasSource; }));

        // WHEN it is tapped THEN the controls fold out and playback starts
        session.tapChip();
        QVERIFY(session.dockExpanded());
        QVERIFY(session.player().isPlaying);

        // WHEN it is tapped again THEN playback pauses and the controls stay
        session.tapChip();
        QVERIFY(session.dockExpanded());
        QVERIFY(!session.player().isPlaying);

        // A tap while the controls are folded away but playing only pauses.
        session.togglePlay();
        session.setDockExpanded(false);
        session.tapChip();
        QVERIFY(!session.dockExpanded());
        QVERIFY(!session.player().isPlaying);
    }

    void aNoteWithoutTextDownloadsByItselfAfterTheFirstFrame()
    {
        BarWorld world;
        const QString noteId = inCloud(world);
        PlayerBarSession session(world.scope, BarWorld::note(noteId, "", cloudPath(world)));
        // The download starts after the loading bar has been shown, never while it is chosen.
        std::optional<NotePlayerFetch> fetchWhenShown;
        const auto noteFetchWhenShown = [&] {
            if (session.choice().view == PlayerBarView::cloudLoading && !fetchWhenShown)
                fetchWhenShown = session.player().fetch;
        };
        // The session may already show the loading bar when it is made, before any change is announced.
        noteFetchWhenShown();
        connect(&session, &PlayerBarSession::changed, this, noteFetchWhenShown);
        QVERIFY(BarWorld::settles(session, PlayerBarView::cloudLoading));
        QCOMPARE(fetchWhenShown, NotePlayerFetch::idle);

        QVERIFY(BarWorld::settles(session, PlayerBarView::expanded));
        QVERIFY(QTest::qWaitFor([&] { return session.player().hasSource; }));
        QVERIFY(!session.player().isPlaying);
        QCOMPARE(world.player.signedUrls, 1);
    }

    void aNoteWithTextDownloadsOnlyOnTheChip()
    {
        // GIVEN a note with text whose recording is only in the bucket, under a dock
        BarWorld world;
        const QString noteId = inCloud(world);
        PlayerBarSession session(world.scope, BarWorld::note(noteId, "text", cloudPath(world)));
        session.setHasDock(true);
        QVERIFY(BarWorld::settles(session, PlayerBarView::cloudChip));
        QTest::qWait(100);
        QCOMPARE(world.player.signedUrls, 0);

        // WHEN the chip is tapped THEN it downloads, the dock's controls are open and playback starts
        session.downloadAndPlay();
        QVERIFY(session.dockExpanded());
        QVERIFY(BarWorld::settles(session, PlayerBarView::dock));
        QVERIFY(QTest::qWaitFor([&] { return session.player().isPlaying; }));
        QVERIFY(session.dockExpanded());
    }

    void aFailedTranscriptionWaitsForTheChipInAnInlineCard()
    {
        BarWorld world;
        const QString noteId = inCloud(world);
        PlayerBarSession session(world.scope, BarWorld::note(noteId, "", cloudPath(world), QStringLiteral("failed")));
        QVERIFY(BarWorld::settles(session, PlayerBarView::cloudChip));
        QVERIFY(session.choice().inlineCard);
        QTest::qWait(100);
        QCOMPARE(world.player.signedUrls, 0);
    }

    void anUnplayableLocalFileWithACloudPathDownloadsWithoutPlaying()
    {
        // GIVEN a local recording the player cannot open, and a cloud copy
        BarWorld world;
        const QString noteId = inCloud(world);
        world.storeRecording(noteId);
        PlayerBarSession session(world.scope, BarWorld::note(noteId, "text", cloudPath(world)));
        world.player.player->refuseEverything = true;

        // THEN the cloud copy is fetched, and loaded without playing
        QVERIFY(QTest::qWaitFor([&] { return world.player.signedUrls == 1; }, 10'000));
        world.player.player->refuseEverything = false;
        QVERIFY(downloadEnded(session));
        QVERIFY(QTest::qWaitFor([&] { return session.player().hasSource; }));
        QVERIFY(!session.player().isPlaying);
    }

    void storageRefusals_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("400") << 400;
        QTest::newRow("404") << 404;
    }
    void storageRefusals()
    {
        QFETCH(int, status);
        BarWorld world;
        const QString noteId = inCloud(world);
        QVERIFY(m_backend.injectFault(QJsonObject{{"storage", "object/sign/"}, {"method", "GET"}, {"status", status},
                                                  {"body", QJsonObject{{"error", "not found"}}}}));
        PlayerBarSession session(world.scope, BarWorld::note(noteId, "", cloudPath(world)));
        QVERIFY(BarWorld::settles(session, PlayerBarView::cloudError));
        QCOMPARE(fetchErrorText(session.player().fetchError, QStringLiteral("en")),
                 QStringLiteral("This recording isn't in the cloud anymore."));

        // Retry, once storage answers again, brings the recording.
        QVERIFY(m_backend.clearFaults());
        session.retryDownload(false);
        QVERIFY(BarWorld::settles(session, PlayerBarView::expanded));
    }

    void reconnecting_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("retries");
        QTest::newRow("recording only: downloads again") << "" << true;
        QTest::newRow("with text: waits for the chip") << "text" << false;
    }
    void reconnecting()
    {
        QFETCH(QString, text);
        QFETCH(bool, retries);
        // GIVEN a download that failed while offline
        BarWorld world;
        const QString noteId = inCloud(world);
        QVERIFY(QTest::qWaitFor([&] { return world.connectivity; }));
        world.setOnline(false);
        QVERIFY(QTest::qWaitFor([&] { return !world.scope.read(isOnlineProvider).isOnline(); }));
        PlayerBarSession session(world.scope, BarWorld::note(noteId, text, cloudPath(world)));
        QVERIFY(QTest::qWaitFor([&] { return session.choice().view != PlayerBarView::nothing; }));
        if (!text.isEmpty())
            session.retryDownload(false);
        QVERIFY(QTest::qWaitFor([&] { return session.player().fetch == NotePlayerFetch::failed; }));
        QCOMPARE(fetchErrorText(session.player().fetchError, QStringLiteral("en")),
                 QStringLiteral("You're offline. Connect to the internet to play this recording."));
        QCOMPARE(session.choice().view, text.isEmpty() ? PlayerBarView::cloudError : PlayerBarView::cloudChip);

        // WHEN the connection comes back
        world.setOnline(true);
        QVERIFY(QTest::qWaitFor([&] { return world.scope.read(isOnlineProvider).isOnline(); }));

        // THEN only the note without text downloads again by itself
        if (retries) {
            QVERIFY(BarWorld::settles(session, PlayerBarView::expanded));
            QVERIFY(!session.player().isPlaying);
        } else {
            QTest::qWait(200);
            QCOMPARE(session.player().fetch, NotePlayerFetch::failed);
            QCOMPARE(world.player.signedUrls, 0);
        }
    }

    void aPurgedNoteShowsTheRemovedChip()
    {
        BarWorld world;
        const QString noteId = PlayerFixture::newNoteId();
        PlayerBarSession session(world.scope, BarWorld::note(noteId, "text", std::nullopt, std::nullopt, true));
        QVERIFY(BarWorld::settles(session, PlayerBarView::removed));
        QTest::qWait(50);
        QCOMPARE(world.player.signedUrls, 0);
    }
};

QTEST_GUILESS_MAIN(TestPlayerBarSession)
#include "tst_player_bar_session.moc"
