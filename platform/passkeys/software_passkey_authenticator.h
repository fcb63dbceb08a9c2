#pragma once

#include "passkeys/passkey_authenticator.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <memory>

namespace corvella {

// An authenticator in software, for tests where no security key can be touched: P-256 keys (ES256) made with
// OpenSSL, a credential per request, "none" or "packed" self attestation. It keeps the credentials it made, so
// that options excluding one of them fail as a real key's would. What it may get wrong on purpose lets the
// server's checks be tried.
class SoftwarePasskeyAuthenticator final : public PasskeyAuthenticator
{
public:
    enum class Attestation { none, packed };
    // Faults to put into the next credentials.
    struct Faults
    {
        QString origin;           // another origin in the client data
        QString type;             // another client data type
        QByteArray challenge;     // another challenge
        QString rpId;             // hash another relying-party id
        bool notPresent = false;  // leave the user-present flag off
        bool badSignature = false;
        int algorithm = 0;        // another COSE algorithm in the key and the statement
        bool reuseLast = false;   // attest the last credential again instead of making one
    };

    SoftwarePasskeyAuthenticator(QUrl origin, Attestation attestation);
    ~SoftwarePasskeyAuthenticator() override;

    void setFaults(const Faults &faults) { m_faults = faults; }
    QCoro::Task<QJsonObject> createCredential(QJsonObject options) override;
    // The ids of the credentials made so far.
    QList<QByteArray> credentialIds() const;

private:
    struct Credential;
    QJsonObject make(const QJsonObject &options);

    QString m_origin;
    Attestation m_attestation;
    Faults m_faults;
    QList<std::shared_ptr<Credential>> m_credentials;
};

} // namespace corvella
