#pragma once

namespace corvella {

class ProviderScope;

// The practice sheet opens in the note page's Ask AI column when the page has one, and runs its set there or as
// a sheet. (The study tiles and the
// reopening of a set from the AI activity are the note chat seams', filled in note_chat_seams_install.cpp.)
void installStudyParts(ProviderScope &scope);

} // namespace corvella
