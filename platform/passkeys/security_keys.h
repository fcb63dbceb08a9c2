#pragma once

#include "passkeys/security_key.h"

#include <memory>

namespace corvella {

// The security keys attached to this computer. Blocking: called off the GUI thread.
class SecurityKeys
{
public:
    virtual ~SecurityKeys() = default;
    // The first key attached, opened; none when no key is attached.
    virtual std::unique_ptr<SecurityKey> openFirst() = 0;
};

} // namespace corvella
