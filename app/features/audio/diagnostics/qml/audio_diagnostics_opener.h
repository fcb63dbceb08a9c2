#pragma once

namespace corvella {

class ProviderScope;

// Holding a note's creation line (in test builds and for staff) opens its audio diagnostics in a sheet.
void installAudioDiagnostics(ProviderScope &scope);

} // namespace corvella
