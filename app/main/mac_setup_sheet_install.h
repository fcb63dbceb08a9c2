#pragma once

class QQmlEngine;

namespace corvella {

class ProviderScope;

// The first-run chain's desktop set-up step: the set-up sheet over the main window, once per computer, when a
// host program is there to set up.
void installMacSetupSheet(ProviderScope &scope, QQmlEngine &engine);

} // namespace corvella
