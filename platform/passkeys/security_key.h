#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace corvella {

// What a security key is asked to make: a credential for one relying party and user, over the hash of the
// client data, with the first of the algorithms it supports.
struct SecurityKeyRequest
{
    QString rpId;
    QString rpName;
    QByteArray userId;
    QString userName;
    QString userDisplayName;
    QByteArray clientDataHash;
    QList<int> algorithms;            // COSE identifiers, in the relying party's order of preference
    QList<QByteArray> excludedIds;    // credentials the account has already: the key refuses to make another
    bool residentKeyRequired = false;
    bool userVerificationRequired = false;
    int timeoutMs = 60000;
};

// What the key made, as it says it: the attestation format and statement (CBOR) and the authenticator data.
struct SecurityKeyAttestation
{
    QByteArray credentialId;
    QString format;
    QByteArray statement;
    QByteArray authData;
};

// One security key, opened. Its calls block until the key answers, so they run off the GUI thread; cancel
// may be called from any thread, and makes a waiting makeCredential fail as cancelled.
class SecurityKey
{
public:
    virtual ~SecurityKey() = default;
    // Whether the key is locked with a PIN, which it then asks for before it makes a credential.
    virtual bool hasPin() = 0;
    // How many PIN attempts are left before the key locks itself; none when the key does not say.
    virtual std::optional<int> pinRetries() = 0;
    // Throws PasskeyAuthenticatorError, or SecurityKeyPinRejected for a wrong or missing PIN.
    virtual SecurityKeyAttestation makeCredential(const SecurityKeyRequest &request, const std::optional<QString> &pin) = 0;
    virtual void cancel() = 0;
};

} // namespace corvella
