#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace corvella::test {

// A well-formed access token: a JWT the client can read (not signed by any real server) whose signature part
// carries label, so that tests can tell tokens apart. Its exp is far away unless given.
inline QString wellFormedToken(const QString &label, const QString &userId = QStringLiteral("user-1"),
    qint64 expiresAt = 4102444800)
{
    const auto part = [](const QByteArray &bytes) {
        return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    };
    const QJsonObject header{{"alg", "HS256"}, {"typ", "JWT"}};
    const QJsonObject payload{{"sub", userId}, {"exp", double(expiresAt)}, {"role", "authenticated"}};
    return QString::fromLatin1(part(QJsonDocument(header).toJson(QJsonDocument::Compact)) + '.'
        + part(QJsonDocument(payload).toJson(QJsonDocument::Compact)) + '.' + part(label.toUtf8()));
}

} // namespace corvella::test
