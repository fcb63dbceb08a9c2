#include "media_framework_skip.h"
#include "audio/qt_audio_player.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

namespace {

// A mono 16-bit WAV of the given length, silent.
QByteArray silentWav(int milliseconds)
{
    const int rate = 16000;
    const quint32 dataBytes = quint32(rate / 1000 * milliseconds * 2);
    QByteArray out(44, '\0');
    char *header = out.data();
    memcpy(header, "RIFF", 4);
    qToLittleEndian<quint32>(36 + dataBytes, header + 4);
    memcpy(header + 8, "WAVEfmt ", 8);
    qToLittleEndian<quint32>(16, header + 16);
    qToLittleEndian<quint16>(1, header + 20);
    qToLittleEndian<quint16>(1, header + 22);
    qToLittleEndian<quint32>(rate, header + 24);
    qToLittleEndian<quint32>(rate * 2, header + 28);
    qToLittleEndian<quint16>(2, header + 32);
    qToLittleEndian<quint16>(16, header + 34);
    memcpy(header + 36, "data", 4);
    qToLittleEndian<quint32>(dataBytes, header + 40);
    return out + QByteArray(int(dataBytes), '\0');
}

} // namespace

class TestQtAudioPlayer : public QObject
{
    Q_OBJECT

private slots:
    void withoutTheMediaFrameworkNothingCrashes()
    {
        if (mediaFrameworkSkipReason().isEmpty())
            QSKIP("this machine has the whole media framework; the case without it cannot be shown here");
        QtAudioPlayer player;
        QVERIFY_THROWS_EXCEPTION(AudioPlayerError, player.setWavBytes(silentWav(100)));
        QVERIFY_THROWS_EXCEPTION(AudioPlayerError, player.setFilePath(QStringLiteral("missing.m4a")));
        QVERIFY_THROWS_EXCEPTION(AudioPlayerError, player.setSpeed(1.5));
        player.setVolume(0.3);
        player.seek(std::chrono::milliseconds(10));
        player.play();
        QVERIFY(!player.isPlaying());
        player.pause();
        player.stop();
        player.dispose();
    }

    void playsAFileToItsEnd_data()
    {
        QTest::addColumn<bool>("fromMemory");
        QTest::newRow("file") << false;
        QTest::newRow("memory") << true;
    }

    void playsAFileToItsEnd()
    {
        QFETCH(bool, fromMemory);
        PrivateSoundServer server;
        const QString cannotPlay = startPlaybackServer(server);
        if (!cannotPlay.isEmpty())
            QSKIP(qPrintable(cannotPlay));

        QtAudioPlayer player;
        QSignalSpy completed(&player, &AudioPlayer::completed);
        QSignalSpy durations(&player, &AudioPlayer::durationChanged);
        QTemporaryDir dir;
        const QByteArray wav = silentWav(400);
        if (fromMemory) {
            player.setWavBytes(wav);
        } else {
            QFile file(dir.filePath(QStringLiteral("quiet.wav")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(wav);
            file.close();
            player.setFilePath(file.fileName());
        }
        player.play();
        QVERIFY(completed.wait(5000));
        QVERIFY(!durations.isEmpty());
        const auto duration = durations.last().at(0).value<std::optional<std::chrono::milliseconds>>();
        QVERIFY(duration && std::abs(duration->count() - 400) < 50);

        // After dispose nothing is reported any more.
        player.dispose();
        player.play();
        QVERIFY(!player.isPlaying());
    }
};

QTEST_GUILESS_MAIN(TestQtAudioPlayer)
#include "tst_qt_audio_player.moc"
