/*
 * Defines the provider, whose factory makes a RequestCounter without reading anything else from
 * the scope.
 */
#include "features/notes/folder_sheets/folder_manager_request.h"

namespace corvella {

const Provider<RequestCounter> folderManagerRequestProvider{"folderManagerRequestProvider",
    [](ProviderScope &) { return std::make_unique<RequestCounter>(); }};

} // namespace corvella
