#pragma once

#include "passkeys/passkey_authenticator.h"
#include "passkeys/security_key.h"

#include <QUrl>

#include <memory>

namespace corvella {

class SecurityKeyPrompt;
class SecurityKeys;

// Makes passkeys on a security key: the first key attached is asked, after its PIN when it is locked with
// one, while the prompt says to touch it; Cancel there stops the key. With no key attached it fails as
// unsupported. The credential is handed over as a browser would: with the key's own attestation only when
// the relying party asks for one, else as "none", so the key's make and model are not given away.
class SecurityKeyPasskeyAuthenticator final : public PasskeyAuthenticator
{
public:
    SecurityKeyPasskeyAuthenticator(QUrl webBaseUrl, std::shared_ptr<SecurityKeys> keys, SecurityKeyPrompt &prompt);

    QCoro::Task<QJsonObject> createCredential(QJsonObject options) override;

    // What the key is asked for, read from WebAuthn creation options in their JSON form.
    static SecurityKeyRequest requestFrom(const QJsonObject &options, const QByteArray &clientDataHash);

private:
    QCoro::Task<SecurityKeyAttestation> attest(std::shared_ptr<SecurityKey> key, SecurityKeyRequest request);

    QString m_origin;
    std::shared_ptr<SecurityKeys> m_keys;
    SecurityKeyPrompt &m_prompt;
};

} // namespace corvella
