#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace corvella {

// Whether a relying-party id is the host of the app's web address or a domain above it ("example.com" for
// "app.example.com"), so that the app never makes a credential for another site. Compared label by label:
// "badexample.com" is not "example.com".
bool relyingPartyBelongsTo(const QString &rpId, const QUrl &webBaseUrl);

// The base64url form WebAuthn's JSON uses (no padding), and back; bad input gives empty bytes.
QString webAuthnBase64(const QByteArray &bytes);
QByteArray webAuthnBytes(const QString &text);

} // namespace corvella
