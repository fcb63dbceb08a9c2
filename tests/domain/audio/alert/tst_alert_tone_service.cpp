#include "audio/fake_audio_player.h"
#include "domain/audio/alert/alert_tone_service.h"
#include "domain/audio/alert/player_alert_tone_service.h"
#include "domain/audio/alert/alert_tone_wav.h"

#include <QTest>

using namespace corvella;

// Makes fake players for the service and keeps the last one and how many were made.
struct FakePlayers
{
    FakeAudioPlayer *last = nullptr;
    int made = 0;

    AudioPlayerFactory factory()
    {
        return [this] {
            ++made;
            auto fake = std::make_unique<FakeAudioPlayer>();
            last = fake.get();
            return fake;
        };
    }
};

class TestAlertToneService : public QObject
{
    Q_OBJECT

private slots:
    void playsTheBeepFromMemoryAtAThirdOfFullVolume()
    {
        FakePlayers players;
        PlayerAlertToneService service(players.factory());
        QCOMPARE(players.made, 0);

        service.play();
        QVERIFY(players.last);
        QCOMPARE(players.last->wavBytes, doubleBeepWav());
        QCOMPARE(players.last->volume, 0.3);
        QCOMPARE(players.last->calls, QStringList({"wav:9644", "volume:0.3", "play"}));
    }

    void everyCallStartsOverWithTheSamePlayer()
    {
        // GIVEN a beep that was played and left at some position with a changed volume
        FakePlayers players;
        PlayerAlertToneService service(players.factory());
        service.play();
        FakeAudioPlayer *player = players.last;
        player->setVolume(1.0);
        player->reportPosition(std::chrono::milliseconds(150));
        player->calls.clear();

        // WHEN it plays again
        service.play();

        // THEN the same player gets a fresh source, the volume is set again and it plays
        QCOMPARE(players.made, 1);
        QCOMPARE(player->calls, QStringList({"wav:9644", "volume:0.3", "play"}));
        QCOMPARE(player->volume, 0.3);
    }

    void aRefusingPlayerNeverReachesTheCaller_data()
    {
        QTest::addColumn<bool>("noPlayer");
        QTest::newRow("player refuses every call") << false;
        QTest::newRow("player cannot be made") << true;
    }

    void aRefusingPlayerNeverReachesTheCaller()
    {
        QFETCH(bool, noPlayer);
        int made = 0;
        PlayerAlertToneService service([&]() -> std::unique_ptr<AudioPlayer> {
            ++made;
            if (noPlayer)
                throw AudioPlayerError("no output device");
            auto fake = std::make_unique<FakeAudioPlayer>();
            fake->refuseEverything = true;
            return fake;
        });
        service.play();
        service.play();
        QVERIFY(made >= 1);
    }
};

QTEST_GUILESS_MAIN(TestAlertToneService)
#include "tst_alert_tone_service.moc"
