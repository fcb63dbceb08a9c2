#pragma once

#include "providers/provider.h"
#include "providers/provider_scope.h"

#include <QObject>
#include <QString>

namespace corvella {

// The hint under a running transcription that offers a notification once it is done, as the recorder panel,
// the player bar and the note page's import banner show it: the address of a QML component, empty (nothing
// shown) until the notifications feature puts its hint in place. The component takes `centred`.
class TranscriptionNotifyHintSlot : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    QString component() const { return m_component; }
    void setComponent(const QString &address) { m_component = address; }

private:
    QString m_component;
};
extern const Provider<TranscriptionNotifyHintSlot> transcriptionNotifyHintProvider;

} // namespace corvella
