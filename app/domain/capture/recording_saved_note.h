#pragma once

#include "providers/provider.h"

#include <QObject>
#include <QString>

#include <optional>

namespace corvella {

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

extern const Provider<RecordingSavedNote> recordingSavedNoteProvider;

} // namespace corvella
