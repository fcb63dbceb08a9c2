#pragma once

namespace corvella {

class ProviderScope;

// Puts the recorder's own views into the shell's slots, and routes every start of a recording (the record
// command, the start requests, the record slot) through the record flow those views made, and every finish the
// shell asks for through the recorder panel.
void installShellRecorder(ProviderScope &scope);

} // namespace corvella
