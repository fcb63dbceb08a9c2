/*
 * Answers both kinds of source and any speed, 1.0 included, by throwing the reason given at
 * construction.
 */
#include "audio/unavailable_media.h"

namespace corvella {

UnavailableAudioPlayer::UnavailableAudioPlayer(QString reason, QObject *parent)
    : AudioPlayer(parent)
    , m_reason(std::move(reason))
{
}

// Never returns, so the setters need nothing after the call.
void UnavailableAudioPlayer::refuse() const
{
    throw AudioPlayerError("audio playback is unavailable: " + m_reason.toStdString());
}

void UnavailableAudioPlayer::setFilePath(const QString &)
{
    refuse();
}

void UnavailableAudioPlayer::setWavBytes(const QByteArray &)
{
    refuse();
}

void UnavailableAudioPlayer::setSpeed(double)
{
    refuse();
}

} // namespace corvella
