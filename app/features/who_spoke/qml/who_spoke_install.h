#pragma once

namespace corvella {

class ProviderScope;

// Tapping a guessed name in a note's transcript opens the confirm sheet of that voice.
void installWhoSpoke(ProviderScope &scope);

} // namespace corvella
