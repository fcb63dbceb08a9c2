#pragma once

namespace corvella {

class ProviderScope;

// Places the extracted sections under a note's summary.
void installNoteExtraction(ProviderScope &scope);

} // namespace corvella
