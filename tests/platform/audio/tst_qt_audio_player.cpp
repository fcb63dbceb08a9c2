#include "media_framework_skip.h"
#include "audio/qt_audio_player.h"

#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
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

// A recording as the recorder writes it: AAC-LC in MP4, 32 kHz mono, here a tone of the given length.
QString recordingLikeFile(const QTemporaryDir &dir, int seconds)
{
    const QString path = dir.filePath(QStringLiteral("take.m4a"));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-nostdin"), QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y"),
                  QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                  QStringLiteral("sine=frequency=440:sample_rate=32000:duration=%1").arg(seconds), QStringLiteral("-ac"),
                  QStringLiteral("1"), QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-b:a"),
                  QStringLiteral("64000"), QStringLiteral("-f"), QStringLiteral("mp4"), path});
    return ffmpeg.waitForFinished(30000) && ffmpeg.exitCode() == 0 ? path : QString();
}

// A sound server whose sink the test can listen to, with ffmpeg to make takes; empty when it runs, otherwise why
// the test cannot.
QString startListenedPlaybackServer(PrivateSoundServer &server)
{
    const QString cannotPlay = startPlaybackServer(server);
    if (!cannotPlay.isEmpty())
        return cannotPlay;
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty())
        return QStringLiteral("ffmpeg and parec are not installed (scripts/install-deps.sh installs them)");
    return QString();
}

// The loudest sample that reached the test's sink while it was listened to, from its monitor.
class SinkListener
{
public:
    bool start()
    {
        m_parec.start(QStringLiteral("parec"), {QStringLiteral("--device=corvella_test_sink.monitor"),
                                                QStringLiteral("--format=s16le"), QStringLiteral("--rate=16000"),
                                                QStringLiteral("--channels=1"), QStringLiteral("--raw")});
        return m_parec.waitForStarted(5000);
    }
    int loudest()
    {
        m_bytes += m_parec.readAllStandardOutput();
        int peak = 0;
        for (qsizetype i = 0; i + 1 < m_bytes.size(); i += 2)
            peak = std::max(peak, std::abs(int(qFromLittleEndian<qint16>(m_bytes.constData() + i))));
        return peak;
    }
    ~SinkListener()
    {
        m_parec.kill();
        m_parec.waitForFinished(2000);
    }

private:
    QProcess m_parec;
    QByteArray m_bytes;
};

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

    void aRecordingStartsPlayingAtOnce_data()
    {
        QTest::addColumn<int>("loadedForMs");
        QTest::addColumn<int>("pausedForMs");
        QTest::addColumn<bool>("outputStuck");
        QTest::newRow("Play just after loading") << 300 << 0 << false;
        // A person reads the page before pressing Play: the output waited all that while.
        QTest::newRow("Play after reading the page") << 6000 << 0 << false;
        QTest::newRow("Play again after a pause") << 300 << 6000 << false;
        // The watch found the output standing still while it played: the player plays on through a new one.
        QTest::newRow("Play on through a new output") << 300 << 0 << true;
    }

    // A take plays at once: its position moves and its sound reaches the output, from the first press of Play,
    // again after a pause, and on after its output was made again, without a seek to set it going.
    void aRecordingStartsPlayingAtOnce()
    {
        QFETCH(int, loadedForMs);
        QFETCH(int, pausedForMs);
        QFETCH(bool, outputStuck);
        PrivateSoundServer server;
        const QString cannotListen = startListenedPlaybackServer(server);
        if (!cannotListen.isEmpty())
            QSKIP(qPrintable(cannotListen));
        QTemporaryDir dir;
        const QString take = recordingLikeFile(dir, 12);
        QVERIFY(!take.isEmpty());

        // GIVEN a loaded recording, as the note page loads it before the person presses Play
        QtAudioPlayer player;
        std::chrono::milliseconds position{0};
        connect(&player, &AudioPlayer::positionChanged, this, [&](std::chrono::milliseconds at) { position = at; });
        player.setFilePath(take);
        QTest::qWait(loadedForMs);
        std::chrono::milliseconds from{0};
        if (pausedForMs > 0) {
            player.play();
            QTRY_VERIFY_WITH_TIMEOUT(position >= std::chrono::milliseconds(500), 4000);
            player.pause();
            QTRY_VERIFY(!player.isPlaying());
            from = position;
            QTest::qWait(pausedForMs);
        }
        QSignalSpy playing(&player, &AudioPlayer::playingChanged);
        if (outputStuck) {
            player.play();
            QTRY_VERIFY_WITH_TIMEOUT(position >= std::chrono::milliseconds(500), 4000);
            from = position;
            auto *watch = player.findChild<StalledOutputWatch *>();
            QVERIFY(watch);
            playing.clear();
            emit watch->stalled();
        }
        SinkListener sink;
        QVERIFY(sink.start());
        // WHEN Play is pressed (a press while it plays does nothing)
        player.play();
        // THEN the position moves on from where it was and the tone reaches the output, long before the end
        // (on a loaded machine perhaps through a new output, made once the old one has stood still for a while)
        QTRY_VERIFY_WITH_TIMEOUT(position >= from + std::chrono::milliseconds(1000),
                                 int(StalledOutputWatch::defaultWindow.count()) + 4000);
        QVERIFY2(position < from + std::chrono::milliseconds(5000), "the position jumped ahead");
        QTRY_VERIFY_WITH_TIMEOUT(sink.loudest() > 1000, 2000);
        QVERIFY(player.isPlaying());
        for (const QList<QVariant> &report : playing)
            QVERIFY2(report.at(0).toBool(), "a pause was reported");
        QVERIFY2(player.lastError().isEmpty(), qPrintable(player.lastError()));
        player.dispose();
    }

    // Each note page makes its own player and gives it the recording before the person presses Play. A source
    // that the player was given then and set again at the first play sometimes ended at once in the app: its
    // end reported at position 0, nothing heard, a press of Play that did nothing. Fresh players in a row, each
    // given the recording a while before Play, must all start and play on.
    void aRecordingLoadedBeforePlayStartsEveryTime()
    {
        PrivateSoundServer server;
        const QString cannotPlay = startPlaybackServer(server);
        if (!cannotPlay.isEmpty())
            QSKIP(qPrintable(cannotPlay));
        if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
            QSKIP("ffmpeg is not installed (scripts/install-deps.sh installs it)");
        QTemporaryDir dir;
        const QString take = recordingLikeFile(dir, 12);
        QVERIFY(!take.isEmpty());

        for (int page = 1; page <= 8; ++page) {
            QtAudioPlayer player;
            QSignalSpy completed(&player, &AudioPlayer::completed);
            std::chrono::milliseconds position{0};
            connect(&player, &AudioPlayer::positionChanged, this, [&](std::chrono::milliseconds at) { position = at; });
            player.setFilePath(take);
            // The person reads the page first.
            QTest::qWait(1000);

            player.play();

            const QByteArray which = QByteArray("player ") + QByteArray::number(page);
            QTRY_VERIFY2_WITH_TIMEOUT(position >= std::chrono::milliseconds(300) || !completed.isEmpty(), which.constData(), 5000);
            QVERIFY2(completed.isEmpty(), (which + " reported its end before playing").constData());
            QVERIFY2(player.isPlaying(), which.constData());
            player.dispose();
        }
    }
};

QTEST_GUILESS_MAIN(TestQtAudioPlayer)
#include "tst_qt_audio_player.moc"
