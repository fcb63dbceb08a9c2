#include "core/l10n/current_app_locale.h"
#include "features/who_spoke/qml/who_spoke_tile_model.h"
#include "who_spoke_notes_world.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace corvella;

// The who-spoke tile: what it says, that it takes no taps while listening, and its reload timer.
class TestWhoSpokeTileModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setCurrentAppLocale(QStringLiteral("en")); }

    void saysWhatTheCardIs_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("shows");
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("running") << "running" << true << "Listening for voices…";
        QTest::newRow("queued") << "queued" << true << "Listening for voices…";
        QTest::newRow("done, two voices") << "done" << true << "2 people · open";
        QTest::newRow("failed takes no space") << "failed" << false << "2 people · open";
    }
    void saysWhatTheCardIs()
    {
        QFETCH(QString, status);
        WhoSpokeTileModel tile;
        tile.setNote(QVariant::fromValue(worldNote("n1", twoVoiceCard(status))));
        QTEST(tile.shows(), "shows");
        QTEST(tile.subtitle(), "subtitle");
    }

    void aVoiceMergedIntoAnotherIsNotCounted()
    {
        QJsonObject card = twoVoiceCard("done");
        QJsonArray voices = card.value("voices").toArray();
        QJsonObject second = voices.at(1).toObject();
        second.insert("merged_into", "Voice 1");
        voices[1] = second;
        card.insert("voices", voices);
        WhoSpokeTileModel tile;
        tile.setNote(QVariant::fromValue(worldNote("n1", card)));
        QCOMPARE(tile.subtitle(), QStringLiteral("1 people · open"));
    }

    void theReloadIsArmedAnewOnEveryConfigurationWhileListening()
    {
        // GIVEN a tile whose card is still running
        NotesWorld world({worldNote("n1", twoVoiceCard("running"))});
        WhoSpokeTileModel tile;
        world.complete(tile);
        tile.setNote(QVariant::fromValue(worldNote("n1", twoVoiceCard("running"))));
        QVERIFY(tile.refreshPending());
        QTest::qWait(300);
        const int before = tile.refreshRemainingMs();
        // WHEN the page hands it the note again
        tile.setNote(QVariant::fromValue(worldNote("n1", twoVoiceCard("running"))));
        // THEN the 15 seconds start over
        QVERIFY(tile.refreshRemainingMs() > before);
        QVERIFY(tile.refreshRemainingMs() > WhoSpokeTileModel::kRefreshMs - 200);
        // AND a done card arms nothing
        tile.setNote(QVariant::fromValue(worldNote("n1", twoVoiceCard("done"))));
        QVERIFY(!tile.refreshPending());
    }

    void aListeningTileIgnoresTapsAndADoneOneOpensTheSheet()
    {
        NotesWorld world({worldNote("n1", twoVoiceCard("running"))});
        WhoSpokeTileModel tile;
        world.complete(tile);
        QSignalSpy opened(&tile, &WhoSpokeTileModel::sheetRequested);
        tile.setNote(QVariant::fromValue(worldNote("n1", twoVoiceCard("running"))));
        tile.open(nullptr);
        QCOMPARE(opened.size(), 0);
        tile.setNote(QVariant::fromValue(worldNote("n1", twoVoiceCard("done"))));
        // No page around the tile: the sheet shows over the window.
        tile.open(nullptr);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.at(0).at(0).toString(), QStringLiteral("n1"));
    }

    void theTimerReloadsTheNoteAndGoesWithTheTile()
    {
        NotesWorld world({worldNote("n1", twoVoiceCard("running"))});
        world.source.reloaded.insert("n1", worldNote("n1", twoVoiceCard("running")));
        auto tile = std::make_unique<WhoSpokeTileModel>();
        world.complete(*tile);
        tile->setNote(QVariant::fromValue(worldNote("n1", twoVoiceCard("running"))));
        QTimer *timer = tile->findChild<QTimer *>();
        QVERIFY(timer && timer->isSingleShot());
        QCOMPARE(timer->interval(), 15000);
        // WHEN its time comes (brought forward)
        timer->start(1);
        // THEN the note is reloaded once, without waiting for it
        QTRY_COMPARE(world.source.reloads, 1);
        QTest::qWait(20);
        QCOMPARE(world.source.reloads, 1);
        // AND a tile that goes leaves no timer behind to reload a note
        tile->findChild<QTimer *>()->start(20);
        tile.reset();
        QTest::qWait(60);
        QCOMPARE(world.source.reloads, 1);
    }
};

QTEST_MAIN(TestWhoSpokeTileModel)
#include "tst_who_spoke_tile_model.moc"
