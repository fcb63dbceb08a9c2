#pragma once

class QQmlEngine;

namespace corvella {

class ProviderScope;

// The writing styles' sheets where other parts ask for them: the refinement picker before a recording's or a
// memo's transcription and a note's rewrite, the style picker of photo notes, text notes and the audio
// playground, and the custom style form of "Create from this note".
void installWritingStyleSheets(ProviderScope &scope, QQmlEngine &engine);

} // namespace corvella
