#pragma once

#include "core/state/request_counter.h"
#include "providers/provider_scope.h"

namespace corvella {

// Each bump asks for the folder manager. The folder filter sheet hands off to it with "Manage"; until the
// manager is built nobody listens, so the bump does nothing.
extern const Provider<RequestCounter> folderManagerRequestProvider;

} // namespace corvella
