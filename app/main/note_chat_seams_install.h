#pragma once

namespace corvella {

class ProviderScope;

// What the note page's AI parts show from parts built beside them: the who-spoke tile at the head of the
// suggestions, and the assistant's chat about the note, in its column or as a sheet, with what it shows of the
// note's own screens.
void installNoteChatSeams(ProviderScope &scope);

} // namespace corvella
