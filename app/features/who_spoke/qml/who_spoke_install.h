#pragma once

#include <QString>

namespace corvella {

class ProviderScope;

// Tapping a guessed name in a note's transcript opens the confirm sheet of that voice; the who-spoke sheet, the
// confirm sheet's "Someone else…" and the note page's speakers open the people editor; guessed names show
// while the backend says who spoke is shown to the user.
void installWhoSpoke(ProviderScope &scope);

// The who-spoke tile of a note's suggestions (properties note and surface).
QString whoSpokeTileAddress();

} // namespace corvella
