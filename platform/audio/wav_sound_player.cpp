/*
 * Parses a WAV file in memory and feeds its samples through a QBuffer to a QAudioSink, which pulls
 * them as it plays. setWavBytes() has to come first: play() and seek() do nothing without samples.
 * The sink's state changes drive the end: once the buffer is used up a timer runs, and finish()
 * then closes the output and reports completion. Outputs are ended in closeSink(), which also
 * stops that timer.
 */
#include "audio/wav_sound_player.h"

#include <QAudioSink>
#include <QMediaDevices>
#include <QtEndian>

#include <algorithm>

namespace corvella {

PcmWav PcmWav::parse(const QByteArray &bytes)
{
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        throw AudioPlayerError("not a WAV file");
    PcmWav wav;
    bool haveFormat = false;
    qsizetype at = 12;
    // With a plain 44-byte header the format chunk sits at 12 with size 16, so the next chunk
    // starts at 20 + 16 = 36 and the samples at 44.
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
        const qsizetype body = at + 8;
        // Compared with the bytes left before the body is read, so a size such as 0xFFFFFFFF is
        // refused here.
        if (qsizetype(size) > bytes.size() - body)
            throw AudioPlayerError("a WAV chunk runs past the end of the file");
        if (id == "fmt ") {
            if (size < 16)
                throw AudioPlayerError("the WAV format chunk is too short");
            const char *fmt = bytes.constData() + body;
            const quint16 encoding = qFromLittleEndian<quint16>(fmt);
            const quint16 channels = qFromLittleEndian<quint16>(fmt + 2);
            const quint32 rate = qFromLittleEndian<quint32>(fmt + 4);
            const quint16 bits = qFromLittleEndian<quint16>(fmt + 14);
            if (encoding != 1 || channels == 0 || rate == 0)
                throw AudioPlayerError("only PCM WAV files are played from memory");
            wav.format.setChannelCount(channels);
            wav.format.setSampleRate(int(rate));
            switch (bits) {
            case 8:
                wav.format.setSampleFormat(QAudioFormat::UInt8);
                break;
            case 16:
                wav.format.setSampleFormat(QAudioFormat::Int16);
                break;
            case 32:
                wav.format.setSampleFormat(QAudioFormat::Int32);
                break;
            default:
                throw AudioPlayerError("unsupported WAV sample size");
            }
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat)
                throw AudioPlayerError("WAV samples come before their format");
            wav.samples = bytes.mid(body, size);
            return wav;
        }
        // Chunks are padded to an even size.
        at = body + size + (size & 1);
    }
    throw AudioPlayerError("the WAV file holds no samples");
}

WavSoundPlayer::WavSoundPlayer(QObject *parent)
    : AudioPlayer(parent)
{
    m_drain.setSingleShot(true);
    connect(&m_drain, &QTimer::timeout, this, &WavSoundPlayer::finish);
}

WavSoundPlayer::~WavSoundPlayer()
{
    dispose();
}

void WavSoundPlayer::setFilePath(const QString &)
{
    throw AudioPlayerError("this player plays WAV sounds from memory only");
}

void WavSoundPlayer::setWavBytes(const QByteArray &bytes)
{
    if (m_disposed)
        throw AudioPlayerError("the player was disposed");
    // Parsed before anything is touched, so bytes that are refused leave the current sound as it
    // was.
    PcmWav wav = PcmWav::parse(bytes);
    closeSink();
    // QBuffer ignores setData() while it is open.
    m_buffer.close();
    m_wav = std::move(wav);
    m_buffer.setData(m_wav.samples);
    emit durationChanged(std::chrono::milliseconds(m_wav.format.durationForBytes(int(m_wav.samples.size())) / 1000));
}

void WavSoundPlayer::setSpeed(double speed)
{
    if (speed != 1.0)
        throw AudioPlayerError("sounds play at their own speed only");
}

void WavSoundPlayer::setVolume(double volume)
{
    m_volume = std::clamp(volume, 0.0, 1.0);
    if (m_sink)
        m_sink->setVolume(m_volume);
}

void WavSoundPlayer::seek(std::chrono::milliseconds position)
{
    if (m_disposed || m_wav.samples.isEmpty())
        return;
    // bytesForDuration() takes microseconds and gives whole frames: 250 ms of 16-bit mono at 8000
    // Hz is byte 4000.
    const qint64 at = m_wav.format.bytesForDuration(std::max<qint64>(0, position.count()) * 1000);
    if (!m_buffer.isOpen())
        m_buffer.open(QIODevice::ReadOnly);
    m_buffer.seek(std::min<qint64>(at, m_wav.samples.size()));
    emit positionChanged(position);
}

void WavSoundPlayer::play()
{
    if (m_disposed || m_wav.samples.isEmpty())
        return;
    // A suspended output goes on where it was. Otherwise a new one is made, which reads from the
    // buffer's position, or from the start if the buffer was closed.
    if (m_sink && m_sink->state() == QAudio::SuspendedState) {
        m_sink->resume();
        setPlaying(true);
        return;
    }
    closeSink();
    if (!m_buffer.isOpen())
        m_buffer.open(QIODevice::ReadOnly);
    m_sink = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), m_wav.format);
    m_sink->setVolume(m_volume);
    connect(m_sink.get(), &QAudioSink::stateChanged, this, &WavSoundPlayer::onStateChanged);
    m_sink->start(&m_buffer);
    setPlaying(m_sink->state() == QAudio::ActiveState || m_sink->state() == QAudio::IdleState);
}

void WavSoundPlayer::onStateChanged()
{
    if (!m_sink)
        return;
    // Idle at the end: every sample was handed to the sound server, which may still hold all of them. Stopping
    // the output now would drop what it holds, so the end waits long enough for the whole sound to play.
    if (m_sink->state() == QAudio::IdleState && m_buffer.atEnd()) {
        // A repeated idle report does not restart the wait. One second of sound waits 1000 + 500
        // ms.
        if (!m_drain.isActive())
            m_drain.start(int(m_wav.format.durationForBytes(int(m_buffer.size())) / 1000) + 500);
    } else if (m_sink->state() == QAudio::StoppedState) {
        setPlaying(false);
    }
}

// The buffer is closed before completed() goes out, so a listener that calls play() hears the
// sound from the beginning.
void WavSoundPlayer::finish()
{
    closeSink();
    m_buffer.close();
    setPlaying(false);
    emit completed();
}

void WavSoundPlayer::pause()
{
    if (m_sink && m_sink->state() == QAudio::ActiveState) {
        m_sink->suspend();
        setPlaying(false);
    }
}

void WavSoundPlayer::stop()
{
    closeSink();
    m_buffer.close();
    setPlaying(false);
}

void WavSoundPlayer::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    closeSink();
    m_buffer.close();
    // Set directly, so disposing emits no playingChanged, also when the destructor does it.
    m_playing = false;
}

void WavSoundPlayer::closeSink()
{
    // A wait left over from this output would otherwise end the next one.
    m_drain.stop();
    if (!m_sink)
        return;
    // Disconnected first: the stop below changes the sink's state, and onStateChanged() would
    // report the end of playing in the middle of a restart.
    disconnect(m_sink.get(), nullptr, this, nullptr);
    m_sink->stop();
    m_sink.reset();
}

void WavSoundPlayer::setPlaying(bool playing)
{
    if (m_playing == playing)
        return;
    m_playing = playing;
    emit playingChanged(playing);
}

} // namespace corvella
