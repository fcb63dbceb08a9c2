#pragma once

#include "domain/translate/models/translate_turn.h"
#include "domain/translate/models/translate_voice_state.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace corvella {

class AudioPlayer;
class TranslateScreenController;
class TranslateVoicePorts;

// Spoken translations on the translate screen: a turn's voice is asked of the server once, kept (inline bytes
// or an address) for the life of the screen, and played on the screen's one player. At most one voice is
// prepared at a time and at most one plays; a tap on the one playing stops it. Voice files are written to the
// private folder under a name that cannot leave it, and removed when the screen closes.
class TranslateVoicePlayback : public QObject
{
    Q_OBJECT

public:
    static constexpr int kSignedSeconds = 3600;

    // The screen, the ports and the player are not owned and must outlive this object.
    TranslateVoicePlayback(TranslateScreenController &screen, TranslateVoicePorts &ports, AudioPlayer &player,
                           QObject *parent = nullptr);
    ~TranslateVoicePlayback() override;

    // Plays the turn's voice, or stops it when it is the one playing; ignored while another is prepared.
    void play(const TranslateTurn &turn);
    // The player stops (a hold starts); nothing else changes.
    void stop();
    // A new conversation: every voice is forgotten and the one playing stops.
    void forgetAll();
    // A fixed turn: its voice is fetched anew next time; it stops when it is playing.
    void forget(const QString &turnId);

    std::optional<QString> preparingId() const { return m_preparingId; }
    std::optional<QString> playingId() const { return m_playingId; }
    bool hasCachedVoice(const QString &turnId) const;
    TranslateVoiceState state() const { return m_state; }

    // The file name a turn's voice is written under: the id when it is UUID-shaped, else a hash of it.
    static QString voiceFileName(const QString &turnId);
    // The user text for a failed voice request's code.
    static QString errorTextFor(const QString &code);

Q_SIGNALS:
    // The ids prepared or playing, or a turn's voice flag, changed.
    void voiceChanged();

private:
    QCoro::Task<> runPlay(TranslateTurn turn);
    QCoro::Task<> fetchVoice(QString turnId);
    QCoro::Task<QString> signedVoiceUrl(QJsonObject reply);
    QCoro::Task<QString> voiceFileFor(QString turnId);
    QString writeVoiceFile(const QString &turnId, const QByteArray &bytes);
    void setIds(const std::optional<QString> &preparing, const std::optional<QString> &playing);
    void sync();
    void removeFiles();

    TranslateScreenController &m_screen;
    TranslateVoicePorts &m_ports;
    QPointer<AudioPlayer> m_player;
    std::optional<QString> m_preparingId;
    std::optional<QString> m_playingId;
    QHash<QString, QByteArray> m_voiceBytes;
    QHash<QString, QString> m_voiceUrls;
    QSet<QString> m_files;
    TranslateVoiceState m_state;
};

} // namespace corvella
