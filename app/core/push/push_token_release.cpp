/*
 * Connects sign-out to the push service by overriding a provider, so that sign-out code needs only
 * the PushTokenUnregistration interface; once the scope is gone, the step does nothing.
 */
#include "core/push/push_token_release.h"

#include "core/push/push_service.h"
#include "providers/provider_scope.h"

namespace corvella {

QCoro::Task<> PushTokenRelease::unregisterToken()
{
    if (m_scope)
        co_await m_scope->read(pushServiceProvider).unregister();
}

void installPushTokenRelease(ProviderScope &scope)
{
    scope.overrideWith(pushTokenUnregistrationProvider, [](ProviderScope &at) -> std::unique_ptr<PushTokenUnregistration> {
        return std::make_unique<PushTokenRelease>(at);
    });
}

} // namespace corvella
