#pragma once

namespace corvella {

class ProviderScope;

// Places the suggestions strip under the body of a simple note.
void installNoteSuggestionsStrip(ProviderScope &scope);

} // namespace corvella
