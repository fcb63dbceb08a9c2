#pragma once

namespace corvella {

class ProviderScope;

// The forced-update screen's contact pane shows the settings' contact options.
void installContactSheet(ProviderScope &scope);

} // namespace corvella
