#include "audio/pcm_level.h"
#include "audio/qt_audio_capture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <atomic>
#include <cmath>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

using namespace corvella;

namespace {

constexpr int toneHz = 1000;

// A sound server of the test's own: PulseAudio with a null sink, and a pipe source as the default input that
// the test plays into. Nothing of the user's own sound server is touched.
class PrivateSoundServer
{
public:
    ~PrivateSoundServer()
    {
        stopPlaying();
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(5000)) {
                m_server.kill();
                m_server.waitForFinished(2000);
            }
        }
    }

    // Empty when it runs; otherwise why it could not start.
    QString start()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (program.isEmpty()) {
            return QStringLiteral("pulseaudio is not installed");
        }
        if (!m_dir.isValid()) {
            return QStringLiteral("no temporary folder");
        }
        m_socket = m_dir.filePath(QStringLiteral("native"));
        m_fifo = m_dir.filePath(QStringLiteral("source.fifo"));
        QFile script(m_dir.filePath(QStringLiteral("test.pa")));
        if (!script.open(QIODevice::WriteOnly)) {
            return QStringLiteral("cannot write the server's script");
        }
        script.write(QStringLiteral("load-module module-native-protocol-unix socket=%1 auth-anonymous=1\n"
                                    "load-module module-null-sink sink_name=corvella_test_sink\n"
                                    "load-module module-pipe-source source_name=corvella_test_source file=%2 "
                                    "format=s16le rate=32000 channels=1\n"
                                    "set-default-source corvella_test_source\n")
                         .arg(m_socket, m_fifo)
                         .toUtf8());
        script.close();

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_dir.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.path());
        m_server.setProcessEnvironment(environment);
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        m_server.start(program, {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                                 QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
                                 QStringLiteral("--disable-shm=yes"), QStringLiteral("-F"), script.fileName()});
        if (!m_server.waitForStarted(5000)) {
            return QStringLiteral("pulseaudio could not be started");
        }
        const bool ready = QTest::qWaitFor(
            [&] { return m_server.state() != QProcess::Running || (QFile::exists(m_socket) && QFile::exists(m_fifo)); },
            10000);
        if (!ready || m_server.state() != QProcess::Running) {
            return QStringLiteral("pulseaudio did not come up: ") + QString::fromLocal8Bit(m_server.readAll());
        }
        qputenv("PULSE_SERVER", QByteArray("unix:") + QFile::encodeName(m_socket));
        return QString();
    }

    // Plays a tone into the default input, in real time, until stopPlaying().
    void playTone()
    {
        m_playing = true;
        m_player = std::thread([this] {
            const int fd = ::open(QFile::encodeName(m_fifo).constData(), O_WRONLY | O_NONBLOCK);
            if (fd < 0) {
                return;
            }
            qint64 sample = 0;
            while (m_playing) {
                QByteArray block(3200 * 2, Qt::Uninitialized);
                for (int i = 0; i < 3200; ++i, ++sample) {
                    const double value = 16384 * std::sin(2 * M_PI * toneHz * double(sample) / 32000.0);
                    qToLittleEndian(qint16(std::lround(value)), block.data() + 2 * i);
                }
                qsizetype written = 0;
                while (written < block.size() && m_playing) {
                    const ssize_t n = ::write(fd, block.constData() + written, size_t(block.size() - written));
                    if (n > 0) {
                        written += n;
                    } else {
                        std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    }
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            ::close(fd);
        });
    }

    void stopPlaying()
    {
        m_playing = false;
        if (m_player.joinable()) {
            m_player.join();
        }
    }

private:
    QTemporaryDir m_dir;
    QProcess m_server;
    QString m_socket;
    QString m_fifo;
    std::atomic_bool m_playing = false;
    std::thread m_player;
};

// Upward zero crossings per second of 16-bit mono samples: the frequency of a clean tone.
double crossingsPerSecond(const QByteArray &bytes, int sampleRate)
{
    const qsizetype count = bytes.size() / 2;
    int crossings = 0;
    qint16 previous = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const qint16 sample = qFromLittleEndian<qint16>(bytes.constData() + 2 * i);
        if (previous < 0 && sample >= 0) {
            ++crossings;
        }
        previous = sample;
    }
    return count > 0 ? crossings * double(sampleRate) / double(count) : 0;
}

} // namespace

class TestQtAudioCapture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        const QString problem = m_server.start();
        if (!problem.isEmpty()) {
            QSKIP(qPrintable(QStringLiteral("no private sound server for this test: ") + problem));
        }
    }

    void recordsWhatTheDefaultInputPlays()
    {
        // GIVEN the default input plays a tone
        m_server.playTone();
        QtAudioCapture capture;
        QByteArray captured;
        PcmFormat format;
        QString failure;
        connect(&capture, &AudioCapture::blockCaptured, this, [&](const PcmBlock &block) {
            captured += block.bytes;
            format = block.format;
        });
        connect(&capture, &AudioCapture::failed, this, [&](const QString &reason) { failure = reason; });

        // WHEN the capture records for a while
        capture.start();
        QCOMPARE(capture.format(), (PcmFormat{32000, 1}));
        QTest::qWait(2500);
        capture.stop();
        m_server.stopPlaying();

        // THEN it got the tone: its level and its pitch
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(format, (PcmFormat{32000, 1}));
        QVERIFY2(captured.size() > 32000 * 2, qPrintable(QString::number(captured.size())));
        // the last second, when the tone plays for certain
        const QByteArray lastSecond = captured.right(32000 * 2);
        QVERIFY2(qAbs(peakDbfs(lastSecond) - (-6.02)) < 1.0, qPrintable(QString::number(peakDbfs(lastSecond))));
        const double pitch = crossingsPerSecond(lastSecond, 32000);
        QVERIFY2(qAbs(pitch - toneHz) < 20, qPrintable(QString::number(pitch)));
    }

    void suspendedDeliversNothing()
    {
        m_server.playTone();
        QtAudioCapture capture;
        qsizetype captured = 0;
        connect(&capture, &AudioCapture::blockCaptured, this, [&](const PcmBlock &block) { captured += block.bytes.size(); });
        capture.start();
        QVERIFY(QTest::qWaitFor([&] { return captured > 0; }, 5000));
        capture.suspend();
        QTest::qWait(300);
        const qsizetype held = captured;
        QTest::qWait(500);
        QCOMPARE(captured, held);
        capture.resume();
        QVERIFY(QTest::qWaitFor([&] { return captured > held; }, 5000));
        capture.stop();
        m_server.stopPlaying();
    }

private:
    PrivateSoundServer m_server;
};

QTEST_GUILESS_MAIN(TestQtAudioCapture)
#include "tst_qt_audio_capture.moc"
