#pragma once

#include "auth/auth_store.h"
#include "auth/rate_window.h"
#include "auth/verify_attempts.h"
#include "http/http_types.h"

namespace corvella::backend {

// The auth API under /auth/v1: one-time e-mail codes, verify, token grants (refresh, PKCE, ID token), the
// user record, sign-out, anonymous sign-up and health.
class AuthService
{
public:
    explicit AuthService(BackendContext *context) : m_context(context), m_store(context) {}

    // path is the part after /auth/v1.
    HttpReply handle(const HttpRequest &request, const QString &path);

    AuthStore &store() { return m_store; }

private:
    HttpReply sendOtp(const QJsonObject &body);
    HttpReply verify(const QJsonObject &body);
    HttpReply verifyLink(const HttpRequest &request);
    HttpReply token(const HttpRequest &request, const QJsonObject &body);
    HttpReply refreshGrant(const QJsonObject &body);
    HttpReply pkceGrant(const QJsonObject &body);
    HttpReply idTokenGrant(const HttpRequest &request, const QJsonObject &body);
    HttpReply getUser(const HttpRequest &request);
    HttpReply updateUser(const HttpRequest &request, const QJsonObject &body);
    HttpReply resend(const QJsonObject &body);
    HttpReply logout(const HttpRequest &request);
    HttpReply signup(const QJsonObject &body);

    // Sends a code unless one went to the address too recently; returns an error reply or nothing.
    std::optional<HttpReply> mailCode(const QString &email, const QString &type, const QString &userId,
                                      const QString &challenge, const QString &challengeMethod);
    // The signed-in user of a request, or the error reply to send.
    std::optional<AuthUser> requireUser(const HttpRequest &request, HttpReply *error, Caller *caller = nullptr);

    // The wait before the next try is let through, as the reply to send.
    static HttpReply tooManyRequests(qint64 waitSeconds);

    BackendContext *m_context;
    AuthStore m_store;
    VerifyAttempts m_attempts;
    // Limits for the server as a whole, beyond the wait between codes to one address: mail sent and guest
    // accounts made. Far above what people signing in make, they stop a script filling the server.
    RateWindow m_codesSent{1200, 60};
    RateWindow m_guestSignUps{60, 60};
};

HttpReply authError(int status, const QString &errorCode, const QString &message);

} // namespace corvella::backend
