#pragma once

#include "domain/notes/models/note.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvella {

// Where naming a voice writes: the note's two columns (kept on this device and queued while the backend is out
// of reach), the one notes list, analytics, and the renames across the note's texts. The app implements it over
// the notes repository, the notes list and the notes API; tests write the calls down.
class VoiceNamingWrites
{
public:
    virtual ~VoiceNamingWrites() = default;

    // The note's speakers, with their offline intent; throws when refused.
    virtual QCoro::Task<std::optional<Note>> writeSpeakers(QString noteId, QJsonArray speakers) = 0;
    // The note's who-spoke card; throws when refused.
    virtual QCoro::Task<std::optional<Note>> writeCard(QString noteId, QJsonObject whoSpoke) = 0;
    // The note as the list holds it now, none when the list does not hold it.
    virtual std::optional<Note> loaded(QString noteId) = 0;
    virtual void publish(const Note &note) = 0;
    virtual void track(QString event, QVariantMap properties) = 0;
    // Replaces each "from" by its "to" across the note's texts; kept to be sent later when the backend is out
    // of reach. Never throws.
    virtual QCoro::Task<> applyRenames(QString noteId, QJsonArray renames) = 0;
    // Reads the note back into the list, so that what the backend changed from the renames shows. Never throws.
    virtual QCoro::Task<> refresh(QString noteId) = 0;
};

} // namespace corvella
