#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace corvella::backend {

// What a registration has to match: the challenge the server issued, its origin and relying-party id.
struct WebAuthnExpectation
{
    QByteArray challenge;
    QString origin;
    QString rpId;
};

// A credential that passed: its id, its public key as COSE bytes and the COSE algorithm.
struct WebAuthnCredential
{
    QByteArray id;
    QByteArray publicKey;
    int algorithm = 0;
    quint32 signCount = 0;
};

// A registration (the credential's JSON: id, response.clientDataJSON, response.attestationObject, base64url)
// checked against what the server asked for: client data of type "webauthn.create" with the challenge and
// origin; authenticator data with the relying party's hash, the user-present flag and attested credential
// data; an ES256 (P-256) or Ed25519 public key; a "packed" self-attestation signature when there is one, or
// "none". The credential on success, else why not (error is set).
std::optional<WebAuthnCredential> verifyWebAuthnRegistration(const QJsonObject &credential,
                                                             const WebAuthnExpectation &expected, QString *error);

} // namespace corvella::backend
