#pragma once

#include "providers/provider.h"

namespace corvella {

class PasskeyAuthenticator;

// The computer's passkey authenticator. This build has none that can reach a security key, so every
// registration fails as unsupported; tests put a software authenticator here.
extern const Provider<PasskeyAuthenticator> passkeyAuthenticatorProvider;

} // namespace corvella
