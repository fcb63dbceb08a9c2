#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>

namespace corvella {

// The one voice-memo transcription that may be started at a time, app-wide: the note id whose run holds it,
// or none. The player bar reads it to tell the user that another note is being transcribed.
class ActiveVoiceMemoTranscribeSlot : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariant noteId READ noteIdValue NOTIFY changed)
public:
    using QObject::QObject;

    std::optional<QString> noteId() const { return m_noteId; }
    // Takes the slot for the note; false when another note holds it.
    bool claim(const QString &noteId);
    // Frees the slot when this note holds it; a slot held by another note is left alone.
    void release(const QString &noteId);

signals:
    void changed();

private:
    QVariant noteIdValue() const { return m_noteId ? QVariant(*m_noteId) : QVariant(); }

    std::optional<QString> m_noteId;
};

} // namespace corvella
