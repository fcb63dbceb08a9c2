#pragma once

#include "providers/provider.h"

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

// The id of the note just saved from a recording (or finished by an import), or nothing. Every publication
// notifies, also of the same id twice: each one is a save that someone may be waiting for.
class RecordingSavedNote : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    const std::optional<QString> &noteId() const { return m_noteId; }
    void publish(std::optional<QString> noteId);

Q_SIGNALS:
    void published();

private:
    std::optional<QString> m_noteId;
};

extern const Provider<RecordingFinishing> recordingFinishingProvider;
extern const Provider<RecordingSavedNote> recordingSavedNoteProvider;

} // namespace corvella
