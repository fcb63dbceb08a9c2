/*
 * Ties a watch on a note's player to one addListener() count. Moves hand both over, and release(),
 * which the destructor also runs, gives both back; a null m_counted means there is no count left
 * to give.
 */
#include "features/notes/player/note_player_listener.h"

#include "features/notes/player/note_player_providers.h"

#include <utility>

namespace corvella {

NotePlayerListener::NotePlayerListener(ProviderScope &scope, const QString &noteId)
    : m_watch(scope.watch(notePlayerProvider, noteId))
    , m_counted(m_watch.get())
{
    if (m_counted)
        m_counted->addListener();
}

NotePlayerListener::NotePlayerListener(NotePlayerListener &&other) noexcept
    : m_watch(std::move(other.m_watch))
    , m_counted(std::exchange(other.m_counted, nullptr))
{
}

NotePlayerListener &NotePlayerListener::operator=(NotePlayerListener &&other) noexcept
{
    if (this != &other) {
        // The count held so far must be given back first; overwriting m_counted would leave that
        // player with a listener that never goes.
        release();
        m_watch = std::move(other.m_watch);
        m_counted = std::exchange(other.m_counted, nullptr);
    }
    return *this;
}

NotePlayerListener::~NotePlayerListener()
{
    release();
}

void NotePlayerListener::release()
{
    // Counted off before the claim goes, so that a download the claim's end leaves running is already silent.
    if (m_counted)
        std::exchange(m_counted, nullptr)->removeListener();
    m_watch.release();
}

} // namespace corvella
