#pragma once

namespace corvella {

class ProviderScope;

// The note sync reloads the real to-do list. Call before the root view makes the note sync.
void installTasksSyncAccess(ProviderScope &scope);

} // namespace corvella
