#include "player_fixture.h"

#include <QTest>

using namespace corvella;
using Outcome = NoteAudioDownloadResult::Outcome;

// The download on its own: what a run answers its owner when the note has no cloud copy, and when its ticket
// moves on while it waits. Transfers from the stand-in's storage are covered through the player.
class TestNoteAudioDownload : public QObject
{
    Q_OBJECT

    static NoteAudioDownloadServices servicesOf(PlayerFixture &world)
    {
        const NotePlayerServices all = world.services();
        return {.store = all.store, .selectColumns = all.selectColumns, .signedUrl = all.signedUrl,
                .rewrite = all.rewrite};
    }

private slots:
    void aRowWithoutAudioIsMissing_data()
    {
        QTest::addColumn<std::optional<QJsonObject>>("row");
        QTest::newRow("no row") << std::optional<QJsonObject>();
        QTest::newRow("no path") << std::optional(QJsonObject{{"audio_duration_seconds", 3.0}});
        QTest::newRow("empty path") << std::optional(QJsonObject{{"audio_storage_path", ""}});
    }

    void aRowWithoutAudioIsMissing()
    {
        QFETCH(std::optional<QJsonObject>, row);
        // GIVEN a note whose row points at no recording
        PlayerFixture world;
        world.row = row;
        const QString noteId = PlayerFixture::newNoteId();
        NoteAudioDownload download(noteId, servicesOf(world));

        // WHEN it runs
        const NoteAudioDownloadResult result = awaitTask(download.run(download.begin()));

        // THEN it is missing, without asking for a URL or storing anything
        QCOMPARE(result.outcome, Outcome::missing);
        QVERIFY(!result.entry);
        QCOMPARE(world.signedUrls, 0);
        QVERIFY(!awaitTask(world.store->get(noteId)));
    }

    void aRunWhoseTicketMovesOnStops_data()
    {
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("cancelled") << true;
        QTest::newRow("a newer run began") << false;
    }

    void aRunWhoseTicketMovesOnStops()
    {
        QFETCH(bool, cancelled);
        // GIVEN a run waiting for a signed URL the test lets through
        PlayerFixture world;
        world.row = QJsonObject{{"audio_storage_path", "user/note.m4a"}};
        bool letThrough = false;
        world.signedUrl = [&letThrough](QString, int) -> QCoro::Task<QUrl> {
            while (!letThrough)
                co_await QCoro::sleepFor(std::chrono::milliseconds(5));
            // Nothing listens there: a run that went on would fail rather than stop.
            co_return QUrl(QStringLiteral("http://127.0.0.1:9/note.m4a"));
        };
        const QString noteId = PlayerFixture::newNoteId();
        NoteAudioDownload download(noteId, servicesOf(world));
        const quint64 ticket = download.begin();
        std::optional<NoteAudioDownloadResult> result;
        bool threw = false;
        auto running = [&]() -> QCoro::Task<> {
            try {
                QCoro::Task<NoteAudioDownloadResult> run = download.run(ticket);
                result = co_await std::move(run);
            } catch (...) {
                threw = true;
            }
        }();
        QVERIFY(QTest::qWaitFor([&] { return world.signedUrls == 1; }, 5'000));

        // WHEN its ticket moves on, then the URL comes
        if (cancelled)
            download.cancel();
        else
            download.begin();
        letThrough = true;

        // THEN the run stops there, quietly, with nothing stored
        QVERIFY(QTest::qWaitFor([&] { return result || threw; }, 5'000));
        QVERIFY(!threw);
        QCOMPARE(result->outcome, Outcome::stopped);
        QVERIFY(!result->entry);
        QVERIFY(!download.isCurrent(ticket));
        QVERIFY(!awaitTask(world.store->get(noteId)));
    }
};

QTEST_GUILESS_MAIN(TestNoteAudioDownload)
#include "tst_note_audio_download.moc"
