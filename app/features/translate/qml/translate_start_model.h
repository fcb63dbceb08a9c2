#pragma once

#include "domain/translate/models/translate_session.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

namespace corvella {

// The start sheet for the latest conversation: its facts and title for the continue card, the language pair
// for the new card, and the voice switch, off each time the sheet opens and offered only where the remote
// configuration lets translations be spoken. Its answer is {sessionId, voice}: the conversation to continue
// or null for a new one.
class TranslateStartModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool voiceOffered READ voiceOffered WRITE setVoiceOffered NOTIFY startChanged)
    Q_PROPERTY(bool voice READ voice WRITE setVoice NOTIFY startChanged)
    Q_PROPERTY(QString factsLine READ factsLine NOTIFY startChanged)
    Q_PROPERTY(QString titleLine READ titleLine NOTIFY startChanged)
    Q_PROPERTY(QString newLine READ newLine NOTIFY startChanged)
public:
    explicit TranslateStartModel(QObject *parent = nullptr);

    void setLatest(const TranslateSession &latest);
    // The latest conversation as a row map ({id, lang_a, lang_b, title, turn_count, updated_at}).
    Q_INVOKABLE void setLatestRow(const QVariantMap &row);

    bool voiceOffered() const { return m_voiceOffered; }
    void setVoiceOffered(bool offered);
    bool voice() const { return m_voiceOffered && m_voice; }
    void setVoice(bool on);
    QString factsLine() const;
    QString titleLine() const { return m_latest.title.value_or(QString()); }
    QString newLine() const;

    Q_INVOKABLE QVariantMap continueChoice() const;
    Q_INVOKABLE QVariantMap newChoice() const;

signals:
    void startChanged();

private:
    QString flagPair() const;

    TranslateSession m_latest;
    bool m_voiceOffered = false;
    bool m_voice = false;
};

} // namespace corvella
