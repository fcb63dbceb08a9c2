/*
 * The lambda names its return type because a unique_ptr to the derived class must convert to one
 * of the base.
 */
#include "core/passkeys/passkey_authenticators.h"

#include "passkeys/no_passkey_authenticator.h"
#include "providers/provider_scope.h"

namespace corvella {

const Provider<PasskeyAuthenticator> passkeyAuthenticatorProvider{
    "passkeyAuthenticatorProvider",
    [](ProviderScope &) -> std::unique_ptr<PasskeyAuthenticator> { return std::make_unique<NoPasskeyAuthenticator>(); }};

} // namespace corvella
