#pragma once

#include "translate_voice_notifier.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <functional>
#include <optional>

namespace corvella {

// The voice button of the full-screen translation, following the screen's playback: preparing, speaking,
// play again once a clip exists, else play. A stop pressed in the first second of playback is taken for the
// same tap that started it and ignored.
class TranslateShowModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString turnId READ turnId WRITE setTurnId NOTIFY buttonChanged)
    Q_PROPERTY(QString toLang READ toLang WRITE setToLang NOTIFY buttonChanged)
    Q_PROPERTY(bool turnHasVoice READ turnHasVoice WRITE setTurnHasVoice NOTIFY buttonChanged)
    Q_PROPERTY(corvella::TranslateVoiceNotifier *voice READ voice WRITE setVoice NOTIFY buttonChanged)
    // "loading", "playing", "replay" or "play".
    Q_PROPERTY(QString buttonKind READ buttonKind NOTIFY buttonChanged)
    Q_PROPERTY(QString buttonLabel READ buttonLabel NOTIFY buttonChanged)
    Q_PROPERTY(bool buttonEnabled READ buttonEnabled NOTIFY buttonChanged)
public:
    using Clock = std::function<QDateTime()>;
    static constexpr qint64 kStopGuardMs = 1000;

    explicit TranslateShowModel(QObject *parent = nullptr);

    QString turnId() const { return m_turnId; }
    void setTurnId(const QString &id);
    QString toLang() const { return m_toLang; }
    void setToLang(const QString &code);
    bool turnHasVoice() const { return m_turnHasVoice; }
    void setTurnHasVoice(bool hasVoice);
    TranslateVoiceNotifier *voice() const { return m_voice; }
    void setVoice(TranslateVoiceNotifier *voice);
    void setClock(Clock clock) { m_clock = std::move(clock); }

    QString buttonKind() const;
    QString buttonLabel() const;
    bool buttonEnabled() const;

    // The button pressed: asks for play or stop unless it is a stop within the guard.
    Q_INVOKABLE void tap();

signals:
    void buttonChanged();
    void playRequested();

private:
    void voiceMoved();
    bool playing() const;

    QString m_turnId;
    QString m_toLang;
    bool m_turnHasVoice = false;
    QPointer<TranslateVoiceNotifier> m_voice;
    std::optional<QDateTime> m_playStartedAt;
    Clock m_clock;
};

} // namespace corvella
