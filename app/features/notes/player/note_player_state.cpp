/*
 * Gives the player's enums the names that views read and makes changed copies of a state. A copy
 * starts as the whole present state, and only the fields set in Changes are replaced.
 */
#include "features/notes/player/note_player_state.h"

namespace corvella {

QString notePlayerFetchName(NotePlayerFetch fetch)
{
    // There is no default case, so compilers that check enum switches can point out a value added
    // without a name. A number outside the enum falls through to the empty string.
    switch (fetch) {
    case NotePlayerFetch::idle:
        return QStringLiteral("idle");
    case NotePlayerFetch::downloading:
        return QStringLiteral("downloading");
    case NotePlayerFetch::failed:
        return QStringLiteral("failed");
    }
    return {};
}

QString notePlayerFetchErrorName(NotePlayerFetchError error)
{
    switch (error) {
    case NotePlayerFetchError::missing:
        return QStringLiteral("missing");
    case NotePlayerFetchError::offline:
        return QStringLiteral("offline");
    case NotePlayerFetchError::blocked:
        return QStringLiteral("blocked");
    case NotePlayerFetchError::failed:
        return QStringLiteral("failed");
    }
    return {};
}

QString noteSeekResultName(NoteSeekResult result)
{
    switch (result) {
    case NoteSeekResult::playing:
        return QStringLiteral("playing");
    case NoteSeekResult::downloading:
        return QStringLiteral("downloading");
    case NoteSeekResult::noAudio:
        return QStringLiteral("noAudio");
    case NoteSeekResult::removed:
        return QStringLiteral("removed");
    case NoteSeekResult::failed:
        return QStringLiteral("failed");
    }
    return {};
}

NotePlayerState NotePlayerState::copyWith(const Changes &changes) const
{
    NotePlayerState next = *this;
    // Tests whether a value was given, not the value itself, so a change to false or 0 is applied
    // too.
    if (changes.isPlaying)
        next.isPlaying = *changes.isPlaying;
    if (changes.position)
        next.position = *changes.position;
    if (changes.duration)
        next.duration = *changes.duration;
    if (changes.speed)
        next.speed = *changes.speed;
    if (changes.hasSource)
        next.hasSource = *changes.hasSource;
    if (changes.fetch)
        next.fetch = *changes.fetch;
    // An empty function keeps the field, while one that returns none clears it. From a progress of
    // 0.4, a change of position alone leaves 0.4; a function returning none makes the view's
    // number -1.
    if (changes.fetchProgress)
        next.fetchProgress = changes.fetchProgress();
    if (changes.fetchError)
        next.fetchError = changes.fetchError();
    return next;
}

} // namespace corvella
