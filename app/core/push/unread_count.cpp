#include "core/push/unread_count.h"

#include "providers/provider_scope.h"

namespace corvella {

const Provider<UnreadCount> unreadCountProvider{"unreadCountProvider",
    [](ProviderScope &) { return std::make_unique<UnreadCount>(); }};

} // namespace corvella
