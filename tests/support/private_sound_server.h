#pragma once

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

namespace corvella {

// How a private sound server is set up. The defaults serve a test that records and plays in its own process.
struct SoundServerSetup
{
    QString sink = QStringLiteral("corvella_test_sink");
    QString source = QStringLiteral("corvella_test_source");
    // The pipe source's rate, mono, 16-bit little-endian.
    int rate = 32000;
    // Whether playback is pointed at the null sink (whose monitor a test can listen to).
    bool defaultSink = false;
    // Whether this process's own sound clients use the server (PULSE_SERVER); a test that starts the app as a
    // process of its own hands it address() instead.
    bool useInThisProcess = true;
};

// A sound server of the test's own: PulseAudio with a null sink, and a pipe source as the default input that
// the test plays into. Nothing of the user's own sound server is touched.
class PrivateSoundServer
{
public:
    explicit PrivateSoundServer(SoundServerSetup setup = {})
        : m_setup(std::move(setup))
    {
    }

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
        QString commands = QStringLiteral("load-module module-native-protocol-unix socket=%1 auth-anonymous=1\n"
                                          "load-module module-null-sink sink_name=%2\n")
                               .arg(m_socket, m_setup.sink);
        if (m_setup.defaultSink)
            commands += QStringLiteral("set-default-sink %1\n").arg(m_setup.sink);
        commands += QStringLiteral("load-module module-pipe-source source_name=%1 file=%2 format=s16le rate=%3 channels=1\n"
                                   "set-default-source %1\n")
                        .arg(m_setup.source, m_fifo)
                        .arg(m_setup.rate);
        script.write(commands.toUtf8());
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
        if (m_setup.useInThisProcess)
            qputenv("PULSE_SERVER", address());
        return QString();
    }

    QByteArray address() const { return QByteArray("unix:") + QFile::encodeName(m_socket); }
    QString sourceFifo() const { return m_fifo; }

    // Plays a tone (half of full scale) into the default input, in real time, until stopPlaying().
    void playTone(int toneHz = 1000)
    {
        m_playing = true;
        const int rate = m_setup.rate;
        m_player = std::thread([this, toneHz, rate] {
            const int fd = ::open(QFile::encodeName(m_fifo).constData(), O_WRONLY | O_NONBLOCK);
            if (fd < 0) {
                return;
            }
            qint64 sample = 0;
            // A tenth of a second a block.
            const int blockSamples = rate / 10;
            while (m_playing) {
                QByteArray block(blockSamples * 2, Qt::Uninitialized);
                for (int i = 0; i < blockSamples; ++i, ++sample) {
                    const double value = 16384 * std::sin(2 * M_PI * toneHz * double(sample) / double(rate));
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
    SoundServerSetup m_setup;
    QTemporaryDir m_dir;
    QProcess m_server;
    QString m_socket;
    QString m_fifo;
    std::atomic_bool m_playing = false;
    std::thread m_player;
};

} // namespace corvella
