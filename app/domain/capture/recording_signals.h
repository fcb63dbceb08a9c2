#pragma once

#include "providers/provider.h"
#include "domain/capture/recording_saved_note.h"

#include <QObject>
#include <QString>

#include <optional>

namespace corvella {

// True while the recorder carries out a finish asked for through finishRecordingRequestProvider; whoever waits
// for the recording to be saved (quitting the app) waits for it to turn false.
class RecordingFinishing : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool value READ value NOTIFY changed)
public:
    using QObject::QObject;

    bool value() const { return m_value; }
    // Emits changed only when the value differs.
    void set(bool value);

Q_SIGNALS:
    void changed();

private:
    bool m_value = false;
};

extern const Provider<RecordingFinishing> recordingFinishingProvider;

} // namespace corvella
