#include "backend_fixture.h"
#include "features/notes/player/note_player_dock_height.h"
#include "features/notes/player/note_player_listener.h"
#include "features/notes/player/note_player_providers.h"
#include "player_fixture.h"
#include "signed_in_client.h"

#include <QTest>

using namespace corvella;
using Ms = std::chrono::milliseconds;

// The per-note family: who keeps a controller alive, and what a download does once its listeners left.
class TestNotePlayerProviders : public QObject
{
    Q_OBJECT

private:
    test::BackendFixture m_backend;
    std::unique_ptr<BackendClient> m_client;
    QString m_userId;

    void useWorld(ProviderScope &scope, PlayerFixture &world)
    {
        scope.overrideWith(notePlayerServicesProvider,
                           [&world](ProviderScope &) { return std::make_unique<NotePlayerServices>(world.services()); });
    }

    // A note whose cloud audio answers only after a while.
    QString lateCloudNote(PlayerFixture &world)
    {
        const QString noteId = PlayerFixture::newNoteId();
        world.storeInCloud(*m_client, m_userId, noteId, QByteArray(2048, 'z'));
        if (!m_backend.injectFault(QJsonObject{{"storage", "object/sign/"}, {"method", "GET"}, {"status", 200},
                                               {"text", "late audio"}, {"delay_ms", 600}}))
            qFatal("the stand-in took no fault");
        return noteId;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        m_client = test::signedInClient(m_backend, QStringLiteral("family@example.com"), m_userId);
        QVERIFY(!m_userId.isEmpty());
    }

    void pauseIfAnyNeverMakesAPlayer()
    {
        PlayerFixture world;
        ProviderScope scope;
        useWorld(scope, world);
        const QString noteId = PlayerFixture::newNoteId();

        pauseNotePlayerIfAny(scope, noteId);
        QVERIFY(!scope.exists(notePlayerProvider, noteId));
        QVERIFY(!world.player);

        // With a playing player it pauses it.
        NotePlayerListener listener(scope, noteId);
        QVERIFY(awaitTask(listener->load(world.storeRecording(noteId))));
        listener->play();
        QVERIFY(world.player->isPlaying());
        pauseNotePlayerIfAny(scope, noteId);
        QVERIFY(!world.player->isPlaying());
    }

    void theLastListenerLeavingDisposesThePlayer()
    {
        PlayerFixture world;
        ProviderScope scope;
        useWorld(scope, world);
        const QString noteId = PlayerFixture::newNoteId();
        {
            NotePlayerListener first(scope, noteId);
            NotePlayerListener second(scope, noteId);
            QCOMPARE(first.get(), second.get());
        }
        QVERIFY(QTest::qWaitFor([&] { return !scope.exists(notePlayerProvider, noteId); }));
        QVERIFY(QTest::qWaitFor([&] { return world.player.isNull(); }));
    }

    void listenersDuringADownload_data()
    {
        QTest::addColumn<bool>("comesBack");
        QTest::newRow("the view leaves: stored silently") << false;
        QTest::newRow("another view comes: it plays") << true;
    }

    void listenersDuringADownload()
    {
        QFETCH(bool, comesBack);
        // GIVEN a note whose cloud audio comes back late, asked to play by a view
        PlayerFixture world;
        ProviderScope scope;
        useWorld(scope, world);
        const QString noteId = lateCloudNote(world);
        auto first = std::make_unique<NotePlayerListener>(scope, noteId);
        QPointer<NotePlayerController> controller = first->get();
        QCOMPARE(awaitTask(controller->seekAndPlay(Ms(0))), NoteSeekResult::downloading);

        // WHEN the view goes away before the reply, and maybe another one comes
        first.reset();
        QTest::qWait(50);
        QVERIFY2(controller, "the running download keeps the player alive");
        NotePlayerListener second;
        if (comesBack) {
            second = NotePlayerListener(scope, noteId);
            QCOMPARE(second.get(), controller.data());
        }

        // THEN the audio is stored either way, and plays only for a view that is there
        QVERIFY(QTest::qWaitFor([&] { return !controller || controller->state().fetch != NotePlayerFetch::downloading; },
                                10'000));
        QVERIFY(awaitTask(world.store->get(noteId)));
        QCOMPARE(world.player && world.player->isPlaying(), comesBack);
        // AND without a view the player goes once the download ended
        QCOMPARE(QTest::qWaitFor([&] { return !scope.exists(notePlayerProvider, noteId); }, 500), !comesBack);
    }

    void theDockHeightIgnoresLayoutNoise()
    {
        ProviderScope scope;
        NotePlayerDockHeight &dock = scope.read(notePlayerDockHeightProvider, QStringLiteral("n1"));
        QVERIFY(!dock.height());
        dock.report(80.0);
        QCOMPARE(*dock.height(), 80.0);
        dock.report(80.4);
        QCOMPARE(*dock.height(), 80.0);
        dock.report(80.6);
        QCOMPARE(*dock.height(), 80.6);
        // Kept for the life of the app: the next read finds the same height.
        QCOMPARE(*scope.read(notePlayerDockHeightProvider, QStringLiteral("n1")).height(), 80.6);
    }
};

QTEST_GUILESS_MAIN(TestNotePlayerProviders)
#include "tst_note_player_providers.moc"
