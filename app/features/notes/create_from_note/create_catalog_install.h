#pragma once

namespace corvella {

class ProviderScope;

// The suggestions strip's catalogue tile opens this module's catalogue, in the page's Ask AI column when it
// has one, else as a sheet.
void installCreateCatalog(ProviderScope &scope);

} // namespace corvella
