#pragma once

#include "http/http_types.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <functional>

namespace corvella::backend {

// Who is calling, from the request's bearer token (or the public key when there is none).
struct Caller {
    enum class Role { Anon, Authenticated, Service };
    Role role = Role::Anon;
    QString userId;
    QString sessionId;
    bool isAnonymousUser = false;
    QJsonObject claims;

    bool isUser() const { return role == Role::Authenticated; }
    bool isService() const { return role == Role::Service; }
};

enum class CallerError { None, MissingKey, InvalidToken, ExpiredToken };

// The signing secret and the keys derived from it. The secret is generated at first start and kept in the
// data folder, readable by its owner only.
class KeyStore
{
public:
    bool load(const QString &dataDir, QString *error);

    const QByteArray &secret() const { return m_secret; }
    const QByteArray &anonKey() const { return m_anonKey; }
    const QByteArray &serviceKey() const { return m_serviceKey; }

    // Resolves the caller of a request: the bearer token when given, else the "apikey" header.
    Caller resolve(const HttpRequest &request, qint64 nowSeconds, CallerError *error) const;
    // Asked for every signed-in caller: true refuses the token as invalid, although its signature and time
    // are good (a session ended on the server while the token was still valid).
    void setSessionRefusal(std::function<bool(const QString &userId, const QString &sessionId)> refused)
    {
        m_sessionRefused = std::move(refused);
    }

private:
    QByteArray m_secret;
    QByteArray m_anonKey;
    QByteArray m_serviceKey;
    std::function<bool(const QString &userId, const QString &sessionId)> m_sessionRefused;
};

// Bearer token of a request, empty when it has none.
QByteArray bearerToken(const HttpRequest &request);

} // namespace corvella::backend
