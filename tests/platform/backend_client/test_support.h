#pragma once

#include "backend_client/session.h"

#include <type_traits>

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

// A session reply of the auth service for a test user, expiring expiresIn seconds from now.
inline QByteArray sessionReply(const QString &accessToken, const QString &refreshToken, qint64 expiresIn = 3600,
    const QString &userId = QStringLiteral("user-1"))
{
    const QJsonObject user{{"id", userId}, {"email", "ada@example.com"}, {"is_anonymous", false}};
    const QJsonObject reply{{"access_token", accessToken}, {"refresh_token", refreshToken}, {"token_type", "bearer"},
        {"expires_in", double(expiresIn)}, {"expires_at", double(QDateTime::currentSecsSinceEpoch() + expiresIn)},
        {"user", user}};
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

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

inline QJsonObject jsonBody(const QByteArray &body)
{
    return QJsonDocument::fromJson(body).object();
}

#include "await_task.h"
