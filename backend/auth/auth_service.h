#pragma once

#include "auth/auth_store.h"
#include "auth/keyed_rate_windows.h"
#include "auth/passkey_service.h"
#include "auth/rate_window.h"
#include "auth/verify_attempts.h"
#include "http/http_types.h"

namespace corvella::backend {

// The auth API under /auth/v1: one-time e-mail codes, verify, token grants (refresh, PKCE, ID token), the
// user record, sign-out, anonymous sign-up, health and the signed-in user's passkeys.
class AuthService
{
public:
    explicit AuthService(BackendContext *context);

    // path is the part after /auth/v1.
    HttpReply handle(const HttpRequest &request, const QString &path);

    AuthStore &store() { return m_store; }

private:
    HttpReply sendOtp(const HttpRequest &request, const QJsonObject &body);
    HttpReply verify(const QJsonObject &body);
    HttpReply verifyLink(const HttpRequest &request);
    HttpReply token(const HttpRequest &request, const QJsonObject &body);
    HttpReply refreshGrant(const QJsonObject &body);
    HttpReply pkceGrant(const QJsonObject &body);
    HttpReply idTokenGrant(const HttpRequest &request, const QJsonObject &body);
    HttpReply getUser(const HttpRequest &request);
    HttpReply updateUser(const HttpRequest &request, const QJsonObject &body);
    HttpReply resend(const HttpRequest &request, const QJsonObject &body);
    HttpReply logout(const HttpRequest &request);
    HttpReply signup(const HttpRequest &request, const QJsonObject &body);

    // Why a code of the type may not go to the address now (one went there too recently, or the asking client,
    // the account or the server has had its minute's allowance), as the reply to send; nothing when it may.
    // account is the user's id, or the address for a user not made yet.
    std::optional<HttpReply> codeRefusal(const HttpRequest &request, const QString &email, const QString &type,
                                         const QString &account);
    // Sends a code unless codeRefusal() refuses it; returns the refusal or nothing.
    std::optional<HttpReply> mailCode(const HttpRequest &request, const QString &email, const QString &type, const QString &userId,
                                      const QString &challenge, const QString &challengeMethod);
    // The signed-in user of a request, or the error reply to send.
    std::optional<AuthUser> requireUser(const HttpRequest &request, HttpReply *error, Caller *caller = nullptr);

    // The wait before the next try is let through, as the reply to send.
    static HttpReply tooManyRequests(qint64 waitSeconds);

    BackendContext *m_context;
    AuthStore m_store;
    VerifyAttempts m_attempts;
    PasskeyService m_passkeys;
    // Limits beyond the wait between codes to one address: mail sent and guest accounts made, for each client
    // address and account, so that one script cannot use up what everyone else gets, and for the server as a
    // whole as a last guard. Far above what people signing in make, they stop a script filling the server.
    KeyedRateWindows m_codesPerClient;
    KeyedRateWindows m_codesPerUser;
    KeyedRateWindows m_guestSignUpsPerClient;
    RateWindow m_codesSent{1200, 60};
    RateWindow m_guestSignUps{60, 60};
};

HttpReply authError(int status, const QString &errorCode, const QString &message);

} // namespace corvella::backend
