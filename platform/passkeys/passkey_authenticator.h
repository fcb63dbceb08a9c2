#pragma once

#include <QCoroTask>
#include <QJsonObject>

namespace corvella {

// What makes a new passkey: given WebAuthn creation options in their JSON form (challenge, user id and
// credential ids base64url), the new credential in its JSON form (id, rawId, type, response.clientDataJSON,
// response.attestationObject), its client data naming the app's web origin. Fails with
// PasskeyAuthenticatorError.
class PasskeyAuthenticator
{
public:
    virtual ~PasskeyAuthenticator() = default;
    virtual QCoro::Task<QJsonObject> createCredential(QJsonObject options) = 0;
};

} // namespace corvella
