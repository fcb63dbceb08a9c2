#pragma once

#include "features/notes/player/note_player_controller.h"
#include "providers/provider_scope.h"

#include <QPointer>
#include <QString>

namespace corvella {

// Keeps one note's player alive and counts as one of its listeners while it lives. Views hold one for as
// long as they show the player; a download whose listeners all left still stores the audio but stays silent.
class NotePlayerListener
{
public:
    NotePlayerListener() = default;
    NotePlayerListener(ProviderScope &scope, const QString &noteId);
    NotePlayerListener(NotePlayerListener &&other) noexcept;
    NotePlayerListener &operator=(NotePlayerListener &&other) noexcept;
    ~NotePlayerListener();

    NotePlayerController *get() const { return m_watch.get(); }
    NotePlayerController *operator->() const { return get(); }
    void release();

private:
    ProviderWatch<NotePlayerController> m_watch;
    QPointer<NotePlayerController> m_counted;
};

} // namespace corvella
