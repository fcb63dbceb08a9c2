#pragma once

namespace corvella {

class ProviderScope;

// For the sign-in screen, each started without waiting (failures are logged): the first-run record when the
// screen starts, and the notes' language again whenever the app language changes on it.
void startFirstRun(ProviderScope &scope);
void startFirstRunNoteLanguage(ProviderScope &scope);

} // namespace corvella
