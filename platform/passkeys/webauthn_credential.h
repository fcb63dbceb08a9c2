#pragma once

#include <QByteArray>
#include <QCborMap>
#include <QJsonObject>
#include <QString>

namespace corvella {

// The client data a registration signs over, in its compact JSON form: "webauthn.create", the challenge
// (base64url) and the origin the credential is made for.
QByteArray webAuthnCreationClientData(const QByteArray &challenge, const QString &origin);

// The attestation object: the format, its statement and the authenticator data, as CBOR.
QByteArray webAuthnAttestationObject(const QString &format, const QCborMap &statement, const QByteArray &authData);

// A new credential in WebAuthn's JSON form, as a browser hands it to a page: id and rawId (base64url), the
// client data and the attestation object, made by a key reached over USB.
QJsonObject webAuthnCreatedCredential(const QByteArray &credentialId, const QByteArray &clientDataJson,
                                      const QByteArray &attestationObject);

} // namespace corvella
