/*
 * Defines the provider that makes the shared event object, which needs nothing from the scope.
 */
#include "domain/chat/state/chat_session_events.h"

#include "providers/provider_scope.h"

namespace corvella {

const Provider<ChatSessionEvents> chatSessionEventsProvider{
    "chatSessionEventsProvider", [](ProviderScope &) { return std::make_unique<ChatSessionEvents>(); }};

} // namespace corvella
