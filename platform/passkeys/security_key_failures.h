#pragma once

#include "passkeys/passkey_authenticator_error.h"

namespace corvella {

// What a libfido2 result code means for the person making a passkey.
PasskeyAuthenticatorError::Kind securityKeyFailureKind(int fidoCode);

// Whether the key refused for want of its PIN (none given, or a wrong one): then the PIN is asked for again.
bool securityKeyRefusedPin(int fidoCode);

} // namespace corvella
