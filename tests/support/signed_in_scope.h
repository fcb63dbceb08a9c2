#pragma once

#include "core/session/session_providers.h"
#include "providers/provider_scope.h"
#include "signed_in_client.h"

#include <memory>

namespace corvella::test {

// Makes a client signed in at the stand-in as the address the scope's backend client. Gives the client (owned
// by the scope once read) and the user's id (empty when the sign-in failed).
inline BackendClient *provideSignedInClient(ProviderScope &scope, BackendFixture &backend, const QString &email,
                                            QString &userId)
{
    std::unique_ptr<BackendClient> client = signedInClient(backend, email, userId);
    BackendClient *raw = client.get();
    auto handOver = std::make_shared<std::unique_ptr<BackendClient>>(std::move(client));
    scope.overrideWith(supabaseClientProvider, [handOver](ProviderScope &) { return std::move(*handOver); });
    return raw;
}

} // namespace corvella::test
