/*
 * Decodes the three parts of a token and hands back its subject and expiry, or nothing if a check
 * fails. Only the shape is checked: the signature has to decode but is not verified, and an expiry
 * in the past still passes.
 */
#include "backend_client/access_token.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>

namespace corvella {

namespace {

std::optional<QByteArray> decodeTokenPart(const QByteArray &part)
{
    // Empty input would decode without an error, and a token that ends in its second dot would
    // pass with no signature.
    if (part.isEmpty())
        return std::nullopt;
    // Without the abort flag Qt skips characters outside the alphabet, and a damaged part could
    // still decode.
    const auto decoded = QByteArray::fromBase64Encoding(part,
        QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

std::optional<QJsonObject> tokenPartObject(const QByteArray &part)
{
    const std::optional<QByteArray> bytes = decodeTokenPart(part);
    if (!bytes)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(*bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

} // namespace

std::optional<AccessTokenClaims> readAccessToken(const QString &token)
{
    const QByteArrayList parts = token.toLatin1().split('.');
    if (parts.size() != 3)
        return std::nullopt;
    const std::optional<QJsonObject> header = tokenPartObject(parts.at(0));
    const std::optional<QJsonObject> payload = tokenPartObject(parts.at(1));
    if (!header || !payload || !decodeTokenPart(parts.at(2)))
        return std::nullopt;
    const QJsonValue subject = payload->value(QLatin1String("sub"));
    const QJsonValue expiry = payload->value(QLatin1String("exp"));
    if (!subject.isString() || subject.toString().isEmpty() || !expiry.isDouble())
        return std::nullopt;
    // A whole count a double holds exactly; anything else cannot be a real expiry.
    const double seconds = expiry.toDouble();
    // 1700000000 passes and 1700000000.5 does not. The range check also keeps the cast below
    // defined.
    if (!std::isfinite(seconds) || std::fabs(seconds) > 9007199254740992.0 || seconds != std::floor(seconds))
        return std::nullopt;
    return AccessTokenClaims{subject.toString(), qint64(seconds)};
}

} // namespace corvella
