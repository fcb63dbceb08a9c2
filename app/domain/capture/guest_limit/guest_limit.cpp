#include "domain/capture/guest_limit/guest_limit.h"

#include "core/services/app_config_service.h"
#include "core/session/session_providers.h"
#include "domain/notes/state/notes_providers.h"
#include "providers/provider_scope.h"

namespace corvella {

std::optional<int> reachedGuestNoteLimit(bool isGuest, int limit, int notesThisMonth)
{
    if (!isGuest || limit <= 0 || notesThisMonth < limit)
        return std::nullopt;
    return limit;
}

std::optional<int> reachedGuestNoteLimit(ProviderScope &scope)
{
    // The count and the configuration are only read for a guest: a signed-in account never loads them for this.
    if (!scope.read(isGuestProvider).value())
        return std::nullopt;
    const int limit = scope.read(appConfigServiceProvider).current().guestNoteLimit;
    return reachedGuestNoteLimit(true, limit, scope.read(monthlyNoteCountProvider).value());
}

} // namespace corvella
