#pragma once

#include "core/backend_context.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace corvella::backend {

struct AuthUser {
    QString id;
    QString email;
    QString newEmail;
    bool isAnonymous = false;
    QString createdAt;
    QString updatedAt;
    QString emailConfirmedAt;
    QString lastSignInAt;
    QJsonObject userMetadata;
    QStringList providers;
};

struct OneTimeCode {
    qint64 id = 0;
    QString email;
    QString code;
    QString type;
    QString userId;
    qint64 sentAtSeconds = 0;
    qint64 expiresAtSeconds = 0;
    QString codeChallenge;
    QString codeChallengeMethod;
};

// Users, one-time codes, sessions and refresh tokens of the auth service, in private tables.
class AuthStore
{
public:
    explicit AuthStore(BackendContext *context) : m_context(context) {}

    std::optional<AuthUser> userById(const QString &id);
    std::optional<AuthUser> userByEmail(const QString &email);
    AuthUser createUser(const QString &email, bool anonymous, const QString &provider);
    void saveUser(const AuthUser &user);
    QJsonObject userJson(const AuthUser &user);

    // Identities (provider + subject) linked to users.
    std::optional<QString> userIdForIdentity(const QString &provider, const QString &subject);
    void linkIdentity(const QString &userId, const QString &provider, const QString &subject, const QString &email);

    OneTimeCode issueCode(const QString &email, const QString &type, const QString &userId, const QString &challenge,
                          const QString &challengeMethod);
    std::optional<OneTimeCode> latestCode(const QString &email, const QStringList &types);
    // Finds an unused, unexpired code and marks it (and the other codes of the address) used.
    std::optional<OneTimeCode> consumeCode(const QString &email, const QString &code, const QStringList &types);
    std::optional<OneTimeCode> consumeTokenHash(const QString &tokenHash, const QStringList &types);
    // Marks every code of the address used, so that none of them works any more.
    void spendCodes(const QString &email);
    static QString tokenHash(const QString &email, const QString &code);

    // A new session for the user: {access_token, token_type, expires_in, expires_at, refresh_token, user}.
    QJsonObject createSession(const AuthUser &user, const QString &method);
    bool sessionExists(const QString &sessionId);
    enum class RefreshResult { Ok, NotFound, AlreadyUsed };
    QJsonObject refresh(const QString &refreshToken, RefreshResult *result);
    void endSessions(const QString &userId, const QString &sessionId, const QString &scope);

    // PKCE authorisation codes.
    QString createFlowCode(const QString &userId, const QString &challenge, const QString &method);
    std::optional<QString> consumeFlowCode(const QString &authCode, const QString &verifier, bool *badVerifier);

private:
    QJsonObject sessionFor(const AuthUser &user, const QString &sessionId, const QString &refreshToken);
    BackendContext *m_context;
};

} // namespace corvella::backend
