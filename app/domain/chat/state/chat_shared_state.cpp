#include "domain/chat/state/chat_shared_state.h"

// The providers' virtual tables are made here, and name readForQml, which this header defines: without it an
// optimised library is left without the readForQml of the holders no other source reads.
#include "providers/provider_scope.h"

#include <memory>

namespace corvella {

namespace {

template<class T>
typename Provider<ChatValueHolder<T>>::Factory holding(T initial = T())
{
    return [initial](ProviderScope &) { return std::make_unique<ChatValueHolder<T>>(initial); };
}

} // namespace

const Provider<ChatValueHolder<bool>> burmeseOnlyProvider{"burmeseOnlyProvider", holding(false)};
const Provider<ChatValueHolder<std::optional<QString>>> pendingFirstPromptProvider{
    "pendingFirstPromptProvider", holding<std::optional<QString>>()};
const Provider<ChatValueHolder<QSet<QString>>> enabledToolsProvider{"enabledToolsProvider", holding<QSet<QString>>()};
const Provider<ChatValueHolder<std::optional<QString>>> activeChatSessionProvider{
    "activeChatSessionProvider", holding<std::optional<QString>>()};
const Provider<ChatValueHolder<QList<ChatMessage>>> chatMessagesProvider{"chatMessagesProvider", holding<QList<ChatMessage>>()};
const Provider<ChatValueHolder<QString>> chatStreamingProvider{"chatStreamingProvider", holding<QString>()};
const Provider<ChatValueHolder<bool>> chatLoadingProvider{"chatLoadingProvider", holding(false)};

} // namespace corvella
