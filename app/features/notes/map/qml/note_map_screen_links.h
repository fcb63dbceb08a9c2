#pragma once

#include "domain/audio/store/local_audio_providers.h"
#include "domain/note_maps/map_commands.h"
#include "domain/note_maps/note_map_model.h"
#include "domain/notes/models/note.h"
#include "domain/tasks/state/note_promotions.h"
#include "features/notes/map/qml/map_commands_registration.h"
#include "features/notes/player/note_player_providers.h"
#include "providers/provider_scope.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>

#include <QCoro/QCoroTask>

#include <optional>

namespace corvella {

class Router;

// What the mind map reaches around it for one note: the map command bus (registered as an open map that
// folds for the screen's life), the note's local recording and player (kept alive while the map shows), the
// note's to-dos made from its items, and the router its page is on.
class NoteMapScreenLinks : public QObject
{
    Q_OBJECT
public:
    NoteMapScreenLinks(ProviderScope &scope, const Note &note, QObject *owner);
    ~NoteMapScreenLinks() override;

    MapCommands *commands() const { return m_registration.commands(); }
    bool hasLocalAudio() const;
    // Plays the note from a time; says so from the view when the recording must come down first, or is gone.
    QCoro::Task<> playFrom(qint64 startMs, QPointer<QQuickItem> view);
    // Adds an action item to the to-dos, saying from the view how that went.
    QCoro::Task<> promote(Note note, MapLeaf leaf, QPointer<QQuickItem> view);
    // None until the note's to-dos are loaded.
    const NotePromotions *promotions() const;
    // Whether the page on top of the root navigator is a mind map.
    bool mapOnTop() const;
    void pop();
    ProviderScope *scope() const { return m_scope; }

private:
    NotePlayerController *player();
    Router *router() const;

signals:
    // The local recording or the to-dos changed.
    void changed();

private:
    QPointer<ProviderScope> m_scope;
    MapCommandsRegistration m_registration;
    QString m_noteId;
    ProviderWatch<LocalAudioEntryRead> m_localAudio;
    ProviderWatch<NotePromotionsNotifier> m_promotions;
    ProviderWatch<NotePlayerController> m_player;
};

} // namespace corvella
