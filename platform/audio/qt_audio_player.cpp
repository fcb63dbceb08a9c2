#include "audio/qt_audio_player.h"

#include "audio/media_backend_check.h"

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
    // While the source is opened again (play) the player passes through no source: that is not reported.
    connect(m_player.get(), &QMediaPlayer::playbackStateChanged, this, [this](QMediaPlayer::PlaybackState state) {
        if (!m_reopening)
            emit playingChanged(state == QMediaPlayer::PlayingState);
    });
    connect(m_player.get(), &QMediaPlayer::positionChanged, this, [this](qint64 position) {
        if (!m_reopening)
            emit positionChanged(std::chrono::milliseconds(position));
    });
    connect(m_player.get(), &QMediaPlayer::durationChanged, this, [this](qint64 duration) {
        if (m_reopening)
            return;
        emit durationChanged(duration > 0 ? std::optional(std::chrono::milliseconds(duration)) : std::nullopt);
    });
    connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, this, &QtAudioPlayer::onMediaStatus);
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
    if (status == QMediaPlayer::EndOfMedia && !m_reopening)
        emit completed();
}

void QtAudioPlayer::setFilePath(const QString &path)
{
    QMediaPlayer &media = requirePlayer();
    media.stop();
    media.setSource(QUrl::fromLocalFile(path));
    // The old buffer may be read by the old source until the new one is set.
    m_buffer.reset();
    m_lastError.clear();
    m_playedSinceLoad = false;
}

void QtAudioPlayer::setWavBytes(const QByteArray &bytes)
{
    QMediaPlayer &media = requirePlayer();
    media.stop();
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    if (!buffer->open(QIODevice::ReadOnly))
        throw AudioPlayerError("the sound could not be opened");
    // The URL only tells the backend the format of the bytes; nothing is read from it.
    media.setSourceDevice(buffer.get(), QUrl(QStringLiteral("memory:sound.wav")));
    m_buffer = std::move(buffer);
    m_lastError.clear();
    m_playedSinceLoad = false;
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
    if (QMediaPlayer *media = player())
        media->setPosition(position.count());
}

// A source that was loaded and sat before its first play starts late: the output's clock ran on while it
// waited, and the first samples wait for it for as long as it sat, seconds of silence with the position held
// (a pause later does not do this). Opening the source again before its first play starts it at once.
void QtAudioPlayer::play()
{
    QMediaPlayer *media = player();
    if (!media || media->playbackState() == QMediaPlayer::PlayingState)
        return;
    if (!m_playedSinceLoad && media->mediaStatus() != QMediaPlayer::NoMedia
        && media->mediaStatus() != QMediaPlayer::LoadingMedia)
        reopen(*media);
    m_playedSinceLoad = true;
    media->play();
}

void QtAudioPlayer::reopen(QMediaPlayer &media)
{
    const qint64 at = media.mediaStatus() == QMediaPlayer::EndOfMedia ? 0 : media.position();
    const QUrl source = media.source();
    m_reopening = true;
    media.setSource(QUrl());
    if (m_buffer) {
        m_buffer->seek(0);
        media.setSourceDevice(m_buffer.get(), QUrl(QStringLiteral("memory:sound.wav")));
    } else {
        media.setSource(source);
    }
    m_reopening = false;
    if (at > 0)
        media.setPosition(at);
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
}

bool QtAudioPlayer::isPlaying() const
{
    return m_player && m_player->playbackState() == QMediaPlayer::PlayingState;
}

} // namespace corvella
