#pragma once

class QQmlEngine;

namespace corvella {

class HostChannels;
class ProviderScope;

// While a user is signed in and the host program has opened its shell channel, the desktop bridge answers
// the host: its feeds follow the recording, the transcription and the notes list, its menu commands reach the
// shell's dispatcher, the notes it opens are pushed on the router and its quit questions are asked in the
// main window of this engine.
void installMacShellBridge(ProviderScope &scope, QQmlEngine &engine, HostChannels &channels);

} // namespace corvella
