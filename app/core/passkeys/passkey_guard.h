#pragma once

#include "core/passkeys/passkey_exception.h"

#include <QString>

#include <exception>
#include <optional>

namespace corvella {

// The guard of every passkey operation: what it threw, as a PasskeyException. An authenticator's typed
// failure and the auth service's code decide the kind; a PasskeyException passes unchanged; anything else is
// failed. The log names the cause, never a credential.
PasskeyException passkeyExceptionFrom(std::exception_ptr thrown);

// What the person reads for a failure, in the app's language; none for a cancelled prompt.
std::optional<QString> passkeyFailureMessage(PasskeyFailure failure);

} // namespace corvella
