#pragma once

#include "core/sign_out/sign_out_hooks.h"

namespace corvella {

class ProviderScope;

// Sign-out's step that disables this device's push token: the push service's unregister.
class PushTokenRelease : public PushTokenUnregistration
{
public:
    explicit PushTokenRelease(ProviderScope &scope) : m_scope(&scope) {}
    QCoro::Task<> unregisterToken() override;

private:
    QPointer<ProviderScope> m_scope;
};

// Sign-out disables the token through the push service.
void installPushTokenRelease(ProviderScope &scope);

} // namespace corvella
