#pragma once

namespace corvella {

class ProviderScope;

// The note page's "editAudio" action (the overflow menu's entry and the player bar's scissors) opens the trim
// sheet on the note's recording; the note's player pauses once the sheet is about to show.
void installNoteAudioEdit(ProviderScope &scope);

} // namespace corvella
