#pragma once

#include "domain/notes/models/note.h"
#include "providers/provider.h"

#include <QObject>
#include <QString>

namespace corvella {

// Plays a stretch of a note's recording in the note's own player, so that the people editor lets the user hear
// a voice before naming it. Does nothing until the note player is installed in its place.
class VoiceSamplePlayer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~VoiceSamplePlayer() override;
    // Binds the note to its player, seeks to the start and plays.
    virtual void playFrom(Note note, qint64 startMs);
    virtual void pause(QString noteId);
};

extern const Provider<VoiceSamplePlayer> voiceSamplePlayerProvider;

} // namespace corvella
