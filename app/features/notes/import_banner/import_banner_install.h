#pragma once

namespace corvella {

class ProviderScope;

// Places the import status banner in the note page's "importBanner" slot.
void installImportStatusBanner(ProviderScope &scope);

} // namespace corvella
