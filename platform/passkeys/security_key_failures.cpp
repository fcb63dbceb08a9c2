#include "passkeys/security_key_failures.h"

#include <fido.h>

namespace corvella {

PasskeyAuthenticatorError::Kind securityKeyFailureKind(int fidoCode)
{
    using Kind = PasskeyAuthenticatorError::Kind;
    switch (fidoCode) {
    case FIDO_ERR_CREDENTIAL_EXCLUDED:
        return Kind::excluded;
    // Cancel pressed here, or the key's own refusal (a long press on some keys).
    case FIDO_ERR_KEEPALIVE_CANCEL:
    case FIDO_ERR_OPERATION_DENIED:
        return Kind::cancelled;
    case FIDO_ERR_ACTION_TIMEOUT:
    case FIDO_ERR_USER_ACTION_TIMEOUT:
        return Kind::timedOut;
    // A key that can make none of the algorithms or options the account asks for.
    case FIDO_ERR_UNSUPPORTED_ALGORITHM:
    case FIDO_ERR_UNSUPPORTED_OPTION:
        return Kind::unsupported;
    default:
        return Kind::failed;
    }
}

bool securityKeyRefusedPin(int fidoCode)
{
    return fidoCode == FIDO_ERR_PIN_INVALID || fidoCode == FIDO_ERR_PIN_REQUIRED || fidoCode == FIDO_ERR_PIN_AUTH_INVALID;
}

} // namespace corvella
