#pragma once

#include "providers/provider.h"

#include <QObject>
#include <QVariant>

namespace corvella {

// What the host tells the app about system-wide dictation, for the screens that show it: whether dictation is
// on (null until the host or a screen has said), a counter that moves on every key-clash change, and the mic
// test's level (null when the host reports none).
class MacDictationSignals : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariant dictationOn READ dictationOn NOTIFY dictationOnChanged)
    Q_PROPERTY(int dictationClashes READ dictationClashes NOTIFY dictationClashesChanged)
    Q_PROPERTY(QVariant micLevel READ micLevel NOTIFY micLevelChanged)
public:
    using QObject::QObject;

    QVariant dictationOn() const { return m_dictationOn; }
    void setDictationOn(bool on);
    int dictationClashes() const { return m_clashes; }
    void countClash();
    QVariant micLevel() const { return m_micLevel; }
    // A negative level means the host has none.
    void setMicLevel(double level);

signals:
    void dictationOnChanged();
    void dictationClashesChanged();
    void micLevelChanged();

private:
    QVariant m_dictationOn;
    int m_clashes = 0;
    QVariant m_micLevel;
};

extern const Provider<MacDictationSignals> macDictationSignalsProvider;

} // namespace corvella
