#include "audio/qt_audio_player.h"

#include "audio/media_backend_check.h"
#include "logging/log.h"

#include <QAudioOutput>
#include <QBuffer>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace corvella {

QtAudioPlayer::QtAudioPlayer(QObject *parent)
    : AudioPlayer(parent)
{
}

QtAudioPlayer::~QtAudioPlayer()
{
    dispose();
}

// Made on first use, so that a player that never plays opens no output device.
QMediaPlayer *QtAudioPlayer::player()
{
    if (m_player || m_disposed || !missingMediaElements().isEmpty())
        return m_player.get();
    m_player = std::make_unique<QMediaPlayer>();
    m_output = std::make_unique<QAudioOutput>();
    m_player->setAudioOutput(m_output.get());
    connect(m_player.get(), &QMediaPlayer::playbackStateChanged, this, [this](QMediaPlayer::PlaybackState state) {
        m_stallWatch.setPlaying(state == QMediaPlayer::PlayingState);
        emit playingChanged(state == QMediaPlayer::PlayingState);
    });
    connect(m_player.get(), &QMediaPlayer::positionChanged, this, [this](qint64 position) {
        m_stallWatch.notePosition(std::chrono::milliseconds(position));
        emit positionChanged(std::chrono::milliseconds(position));
    });
    connect(m_player.get(), &QMediaPlayer::durationChanged, this, [this](qint64 duration) {
        emit durationChanged(duration > 0 ? std::optional(std::chrono::milliseconds(duration)) : std::nullopt);
    });
    connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, this, &QtAudioPlayer::onMediaStatus);
    connect(&m_stallWatch, &StalledOutputWatch::stalled, this, &QtAudioPlayer::restartOutput);
    connect(m_player.get(), &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString &text) { m_lastError = text; });
    return m_player.get();
}

QMediaPlayer &QtAudioPlayer::requirePlayer()
{
    if (m_disposed)
        throw AudioPlayerError("the player was disposed");
    QMediaPlayer *media = player();
    if (!media) {
        throw AudioPlayerError("the media framework lacks " + missingMediaElements().join(QStringLiteral(", ")).toStdString());
    }
    return *media;
}

void QtAudioPlayer::onMediaStatus(QMediaPlayer::MediaStatus status)
{
    m_stallWatch.setSourceReady(status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia);
    if (status == QMediaPlayer::EndOfMedia)
        emit completed();
}

void QtAudioPlayer::setFilePath(const QString &path)
{
    QMediaPlayer &media = requirePlayer();
    media.stop();
    media.setSource(QUrl());
    // The old buffer may be read by the old source until it is let go.
    m_buffer.reset();
    holdSource(QUrl::fromLocalFile(path));
}

// A source handed to the player when it was set and left until Play started late: the output's clock ran on
// while it waited, and the first samples waited for it for as long as it sat, seconds of silence with the
// position held. Setting it again just before the first play avoided that, but a source set a second time
// sometimes ended at once, its end reported at position 0 and nothing heard. So the source is handed to the
// player only at the first play after it was set (a seek before it is kept for it), as a source that plays at
// once always was.
void QtAudioPlayer::holdSource(const QUrl &source)
{
    m_heldSource = source;
    m_sourceHeld = true;
    m_heldPosition = 0;
    m_lastError.clear();
}

void QtAudioPlayer::handOverSource(QMediaPlayer &media)
{
    if (!m_sourceHeld)
        return;
    m_sourceHeld = false;
    if (m_buffer) {
        m_buffer->seek(0);
        media.setSourceDevice(m_buffer.get(), m_heldSource);
    } else {
        media.setSource(m_heldSource);
    }
    if (m_heldPosition > 0)
        media.setPosition(m_heldPosition);
}

// The player keeps its source, its place and its state; only the sink under it is made again, which sets a
// stuck stream going where a seek or a pause does not.
void QtAudioPlayer::restartOutput()
{
    if (!m_player || !m_output)
        return;
    logLine(QStringLiteral("Media"), QStringLiteral("the sound output stood still while playing; it is made again"));
    auto output = std::make_unique<QAudioOutput>();
    output->setVolume(m_output->volume());
    m_player->setAudioOutput(output.get());
    m_output = std::move(output);
}

void QtAudioPlayer::setWavBytes(const QByteArray &bytes)
{
    QMediaPlayer &media = requirePlayer();
    media.stop();
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    if (!buffer->open(QIODevice::ReadOnly))
        throw AudioPlayerError("the sound could not be opened");
    media.setSource(QUrl());
    m_buffer = std::move(buffer);
    // The URL only tells the backend the format of the bytes; nothing is read from it.
    holdSource(QUrl(QStringLiteral("memory:sound.wav")));
}

void QtAudioPlayer::setSpeed(double speed)
{
    QMediaPlayer &media = requirePlayer();
    if (!std::isfinite(speed) || speed <= 0)
        throw AudioPlayerError("the speed must be above 0");
    media.setPlaybackRate(speed);
}

void QtAudioPlayer::setVolume(double volume)
{
    if (player())
        m_output->setVolume(float(std::clamp(volume, 0.0, 1.0)));
}

void QtAudioPlayer::seek(std::chrono::milliseconds position)
{
    if (m_sourceHeld)
        m_heldPosition = position.count();
    else if (QMediaPlayer *media = player())
        media->setPosition(position.count());
}

void QtAudioPlayer::play()
{
    QMediaPlayer *media = player();
    if (!media || media->playbackState() == QMediaPlayer::PlayingState)
        return;
    handOverSource(*media);
    media->play();
}

void QtAudioPlayer::pause()
{
    if (QMediaPlayer *media = player())
        media->pause();
}

void QtAudioPlayer::stop()
{
    if (m_player)
        m_player->stop();
}

void QtAudioPlayer::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    if (m_player) {
        disconnect(m_player.get(), nullptr, this, nullptr);
        m_player->stop();
        m_player->setSource(QUrl());
    }
    m_player.reset();
    m_output.reset();
    m_buffer.reset();
    m_sourceHeld = false;
    m_stallWatch.setPlaying(false);
}

bool QtAudioPlayer::isPlaying() const
{
    return m_player && m_player->playbackState() == QMediaPlayer::PlayingState;
}

} // namespace corvella
