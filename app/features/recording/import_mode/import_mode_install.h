#pragma once

namespace corvella {

class ProviderScope;

// The recorder's import mode over the app's one audio import: the recorder reads and drives the real import,
// and its panel hosts the full import mode (guest limit, style picker, the accepted import's note) over the
// app's session, transcription, style picker, notes list and router.
void installRecorderImportMode(ProviderScope &scope);

} // namespace corvella
