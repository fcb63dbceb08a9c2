/*
 * Plays one audio file through an AudioPlayer from the given factory and mirrors the player's
 * reports into plain fields for a view. setFilePath creates the player and connects its signals
 * before loading, so that reports made during the load are caught; until then togglePlay and
 * seekToFraction do nothing. A seek shows its target at once and holds back position reports until
 * one comes near it.
 */
#include "features/audio/diagnostics/diag_player_state.h"

#include "features/audio/diagnostics/diagnostics_format.h"
#include "logging/log.h"

#include <QtMath>

#include <algorithm>

namespace corvella {

DiagPlayerState::DiagPlayerState(AudioPlayerFactory makePlayer, QObject *parent)
    : QObject(parent)
    , m_makePlayer(std::move(makePlayer))
{
}

DiagPlayerState::~DiagPlayerState()
{
    if (m_player)
        m_player->dispose();
}

void DiagPlayerState::setFilePath(const QString &path)
{
    if (m_player || path.isEmpty() || !m_makePlayer)
        return;
    m_filePath = path;
    m_player = m_makePlayer();
    if (!m_player)
        return;
    connect(m_player.get(), &AudioPlayer::playingChanged, this, [this](bool playing) {
        m_playing = playing;
        emit changed();
    });
    // At the end the player is paused and rewound, so that the next togglePlay starts from the
    // beginning.
    connect(m_player.get(), &AudioPlayer::completed, this, [this] {
        m_player->pause();
        m_player->seek(std::chrono::milliseconds(0));
        m_positionMs = 0;
        emit changed();
    });
    connect(m_player.get(), &AudioPlayer::positionChanged, this, [this](std::chrono::milliseconds position) {
        // Reports from before the jump would pull the position back: with a target of 60000 ms,
        // 59700 is dropped, while 59750 ends the wait and is shown.
        if (m_seeking) {
            // The seek has landed once the player reports where it was sent.
            if (qAbs(position.count() - m_seekTarget) > 250)
                return;
            m_seeking = false;
        }
        m_positionMs = position.count();
        emit changed();
    });
    connect(m_player.get(), &AudioPlayer::durationChanged, this,
            [this](std::optional<std::chrono::milliseconds> duration) {
                // An unknown length keeps the last known one.
                if (!duration)
                    return;
                m_durationMs = duration->count();
                emit changed();
            });
    // A failed load is logged and the player is kept, so a later path is still ignored.
    try {
        m_player->setFilePath(path);
    } catch (const std::exception &error) {
        logLine(QStringLiteral("AudioDiag"), QStringLiteral("player cannot load: ") + QString::fromUtf8(error.what()));
    }
    emit changed();
}

double DiagPlayerState::progress() const
{
    const qint64 length = std::max<qint64>(m_durationMs, 1);
    return double(std::clamp<qint64>(m_positionMs, 0, length)) / double(length);
}

QString DiagPlayerState::positionText() const
{
    return diagnostics_format::playerTime(double(m_positionMs) / 1000.0);
}

QString DiagPlayerState::durationText() const
{
    return diagnostics_format::playerTime(double(m_durationMs) / 1000.0);
}

void DiagPlayerState::togglePlay()
{
    if (!m_player)
        return;
    // m_playing is not set here; it follows the player's playingChanged.
    try {
        if (m_player->isPlaying())
            m_player->pause();
        else
            m_player->play();
    } catch (const std::exception &error) {
        logLine(QStringLiteral("AudioDiag"), QStringLiteral("player cannot play: ") + QString::fromUtf8(error.what()));
    }
}

void DiagPlayerState::seekToFraction(double fraction)
{
    if (!m_player)
        return;
    // A quarter of 240000 ms gives 60000; while the length is still 0 the target is 0.
    m_seekTarget = qRound64(std::clamp(fraction, 0.0, 1.0) * double(m_durationMs));
    // Target and flag are set before the player's seek, so a report sent from within that call is
    // already judged against the new target.
    m_seeking = true;
    m_positionMs = m_seekTarget;
    m_player->seek(std::chrono::milliseconds(m_seekTarget));
    emit changed();
}

} // namespace corvella
