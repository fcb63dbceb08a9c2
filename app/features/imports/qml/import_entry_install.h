#pragma once

class QQmlEngine;

namespace corvella {

class ProviderScope;

// Buttons and links that ask for the import entry (a banner's "open_import") open it over their window, or
// over the engine's first window when they were not tapped in one.
void installImportEntryOpener(ProviderScope &scope, QQmlEngine &engine);

} // namespace corvella
