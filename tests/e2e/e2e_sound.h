#pragma once

#include "private_sound_server.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace corvella::e2e {

// Speech is played and heard at this rate, mono, 16-bit little-endian: the rate of the test speech.
inline constexpr int kSoundRate = 16000;

// The app's sound server: PulseAudio with a null sink (where playback goes; its monitor is listened to) and a
// pipe source as the default input, which the app, a process of its own, records from.
inline SoundServerSetup appSoundSetup()
{
    return SoundServerSetup{.sink = QStringLiteral("e2e_sink"),
                            .source = QStringLiteral("e2e_source"),
                            .rate = kSoundRate,
                            .defaultSink = true,
                            .useInThisProcess = false};
}

// Empty when the server runs and its sink can be listened to; otherwise why not.
inline QString startAppSoundServer(PrivateSoundServer &server)
{
    if (QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty())
        return QStringLiteral("parec (pulseaudio-utils) is not installed");
    return server.start();
}

// Plays into the server's pipe source in real time: silence, and the given speech once when asked. The pipe
// source gives the recorder only what is written to it, so silence keeps the input flowing between takes.
class SourceFeeder
{
public:
    explicit SourceFeeder(QString fifo) : m_fifo(std::move(fifo)) {}
    ~SourceFeeder() { stop(); }

    void start()
    {
        m_running = true;
        m_thread = std::thread([this] { run(); });
    }

    void stop()
    {
        m_running = false;
        if (m_thread.joinable())
            m_thread.join();
    }

    // The speech (16 kHz mono s16le) plays from the next block on.
    void say(QByteArray pcm)
    {
        std::lock_guard lock(m_mutex);
        m_speech = std::move(pcm);
        m_spoken = 0;
    }

    bool speaking() const
    {
        std::lock_guard lock(m_mutex);
        return m_spoken < m_speech.size();
    }

private:
    void run()
    {
        const int fd = ::open(QFile::encodeName(m_fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (fd < 0)
            return;
        // 50 ms a block.
        const qsizetype blockBytes = kSoundRate / 20 * 2;
        auto next = std::chrono::steady_clock::now();
        while (m_running) {
            QByteArray block(blockBytes, '\0');
            {
                std::lock_guard lock(m_mutex);
                const qsizetype left = m_speech.size() - m_spoken;
                if (left > 0) {
                    const qsizetype take = std::min(left, blockBytes);
                    std::memcpy(block.data(), m_speech.constData() + m_spoken, size_t(take));
                    m_spoken += take;
                }
            }
            qsizetype written = 0;
            while (written < block.size() && m_running) {
                const ssize_t n = ::write(fd, block.constData() + written, size_t(block.size() - written));
                if (n > 0)
                    written += n;
                else
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            next += std::chrono::milliseconds(50);
            std::this_thread::sleep_until(next);
        }
        ::close(fd);
    }

    QString m_fifo;
    std::atomic_bool m_running = false;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    QByteArray m_speech;
    qsizetype m_spoken = 0;
};

// Listens to what reaches the null sink (its monitor) and tells when something louder than silence arrived.
class SinkListener
{
public:
    ~SinkListener()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
    }

    bool start()
    {
        m_process.start(QStringLiteral("parec"),
                        {QStringLiteral("--device=e2e_sink.monitor"), QStringLiteral("--format=s16le"),
                         QStringLiteral("--rate=%1").arg(kSoundRate), QStringLiteral("--channels=1"),
                         QStringLiteral("--raw"), QStringLiteral("--latency-msec=20")});
        return m_process.waitForStarted(5000);
    }

    // The loudest sample heard since the last call, of full scale 32767.
    int loudestSinceLastCall()
    {
        // A read may end inside a sample: its first byte waits for the next read.
        QByteArray bytes = m_partial + m_process.readAllStandardOutput();
        m_partial = bytes.size() % 2 ? bytes.right(1) : QByteArray();
        int loudest = 0;
        qsizetype i = 0;
        for (; i + 1 < bytes.size(); i += 2)
            loudest = std::max(loudest, std::abs(int(qFromLittleEndian<qint16>(bytes.constData() + i))));
        m_heardSamples += i / 2;
        return loudest;
    }

    // How much sound the monitor has given so far, read by loudestSinceLastCall.
    qint64 heardMs() const { return m_heardSamples * 1000 / kSoundRate; }

private:
    QProcess m_process;
    QByteArray m_partial;
    qint64 m_heardSamples = 0;
};

} // namespace corvella::e2e
