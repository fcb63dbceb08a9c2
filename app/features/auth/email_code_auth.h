#pragma once

#include "providers/provider_scope.h"

#include <QCoroTask>
#include <QString>

#include <exception>
#include <functional>

namespace corvella {

class BackendClient;

// The e-mail code operations of sign-in. Failures are thrown as they came (auth errors, time-outs), so that
// the screens can turn them into texts with authFriendlyMessage.
class EmailCodeAuth
{
public:
    virtual ~EmailCodeAuth();
    // E-mails a one-time code to the address; the user is created when new.
    virtual QCoro::Task<void> sendCode(QString email) = 0;
    // Checks a code; on success the backend client holds a session. Throws the error to show.
    virtual QCoro::Task<void> verifyCode(QString email, QString code) = 0;
};

// Whether the failure is the auth service's own error (a refusal or its retryable fetch error), as opposed to
// a time-out of the route retry or any other failure.
bool isAuthServiceError(const std::exception_ptr &error);

// The three ways a code is checked, in order.
struct CodeCheckWays
{
    // As an e-mail one-time code.
    std::function<QCoro::Task<void>()> asEmailCode;
    // As a sign-up confirmation code.
    std::function<QCoro::Task<void>()> asSignupCode;
    // Through the review sign-in; true when it led to a session.
    std::function<QCoro::Task<bool>()> review;
};

// Runs the ways one after the other. Only an error of the auth service moves on to the next way; any other
// failure (a time-out of the route retry) ends the check with that failure. When every way fails, the
// e-mail-code way's error is thrown.
QCoro::Task<void> checkCodeInTurn(CodeCheckWays ways);

// Asks the backend's "review-sign-in" function (directly, without the app's headers or retries) whether the
// address and code belong to a review account; when it answers with a token hash, verifies it as a magic
// link. True when the client now holds a session. Never throws.
QCoro::Task<bool> tryReviewSignIn(BackendClient &client, QString email, QString code);

// Runs a call through the network route retry (one more attempt after a forced re-triage).
using ThroughRoute = std::function<QCoro::Task<void>(std::function<QCoro::Task<void>()>)>;

// The operations on the backend client.
class BackendEmailCodeAuth : public EmailCodeAuth
{
public:
    // client is looked up on every call, so that the auth layer may be built before the backend client.
    BackendEmailCodeAuth(std::function<BackendClient &()> client, ThroughRoute throughRoute);

    QCoro::Task<void> sendCode(QString email) override;
    QCoro::Task<void> verifyCode(QString email, QString code) override;

private:
    std::function<BackendClient &()> m_client;
    ThroughRoute m_throughRoute;
};

extern const Provider<EmailCodeAuth> emailCodeAuthProvider;

} // namespace corvella
