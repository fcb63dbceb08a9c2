#pragma once

#include "passkeys/security_keys.h"

namespace corvella {

// The FIDO2 security keys attached over USB, through libfido2.
class Fido2SecurityKeys final : public SecurityKeys
{
public:
    Fido2SecurityKeys();
    std::unique_ptr<SecurityKey> openFirst() override;
};

} // namespace corvella
