#pragma once

#include <QString>

#include <optional>

namespace corvella {

// What the client reads from an access token: whose it is and when it expires. The signature is the
// server's to check; the client only needs to know whether the token can be used at all.
struct AccessTokenClaims
{
    QString subject;
    qint64 expiresAt = 0;
};

// The claims of a JWT access token: three base64url parts whose payload is a JSON object with a non-empty
// `sub` and a whole-second `exp`. None for anything else, such as a token damaged in storage.
std::optional<AccessTokenClaims> readAccessToken(const QString &token);

} // namespace corvella
