#pragma once

namespace corvella {

class ProviderScope;

// "Recording tips" outside the recorder (the note page's quiet-recording note) opens this module's tips sheet,
// whose "Start recording" asks the app's recorder to start.
void installRecordingTips(ProviderScope &scope);

} // namespace corvella
