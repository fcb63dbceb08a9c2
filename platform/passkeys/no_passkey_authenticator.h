#pragma once

#include "passkeys/passkey_authenticator.h"

namespace corvella {

// The authenticator of a computer that has none to offer: every request fails as unsupported.
class NoPasskeyAuthenticator final : public PasskeyAuthenticator
{
public:
    QCoro::Task<QJsonObject> createCredential(QJsonObject options) override;
};

} // namespace corvella
