#pragma once

#include "domain/translate/models/translate_voice_state.h"

#include <QObject>
#include <QQmlEngine>
#include <QStringList>

namespace corvella {

// The translate screen's voice playback as one published snapshot: the full-screen translation follows it
// while the screen, underneath, keeps playing.
class TranslateVoiceNotifier : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString loadingId READ loadingId NOTIFY stateChanged)
    Q_PROPERTY(QString playingId READ playingId NOTIFY stateChanged)
public:
    explicit TranslateVoiceNotifier(QObject *parent = nullptr) : QObject(parent) {}

    const TranslateVoiceState &state() const { return m_state; }
    void setState(TranslateVoiceState state);
    // For views and tests that script playback: empty ids mean none.
    Q_INVOKABLE void set(const QString &loadingId, const QString &playingId, const QStringList &voiced);

    QString loadingId() const { return m_state.loadingId.value_or(QString()); }
    QString playingId() const { return m_state.playingId.value_or(QString()); }

signals:
    void stateChanged();

private:
    TranslateVoiceState m_state;
};

} // namespace corvella
