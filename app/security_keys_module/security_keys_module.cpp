// The security key module: the FIDO2 keys over libfido2, in a library of their own that the app loads when it
// first looks for a key to make a passkey on (see passkeys/module_security_keys.h).
#include "passkeys/fido2_security_keys.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT corvella::SecurityKeys *corvella_security_keys()
{
    static corvella::Fido2SecurityKeys keys;
    return &keys;
}
