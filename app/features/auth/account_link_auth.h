#pragma once

#include "features/auth/email_code_auth.h"
#include "google_sign_in/google_sign_in.h"
#include "providers/provider_scope.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <functional>

namespace corvella {

class BackendClient;

// What the guest linking sheet asks of the auth service, on the signed-in guest's own account, so that its
// user id, session and notes stay. Failures are thrown as they came, for authFriendlyMessage.
class AccountLinkAuth
{
public:
    virtual ~AccountLinkAuth();
    // Adds the Google identity of the tokens to the current user; the reply's session replaces the current one.
    virtual QCoro::Task<void> linkGoogle(GoogleAccountTokens tokens) = 0;
    // Gives the current user this address; the service mails a code to it.
    virtual QCoro::Task<void> changeEmail(QString email) = 0;
    // Confirms the change with the mailed code; the client then holds the new session.
    virtual QCoro::Task<void> verifyEmailChange(QString email, QString code) = 0;
    virtual QCoro::Task<void> resendEmailChange(QString email) = 0;
};

// The operations on the backend client, each through the route retry.
class BackendAccountLinkAuth : public AccountLinkAuth
{
public:
    BackendAccountLinkAuth(std::function<BackendClient &()> client, ThroughRoute throughRoute);

    QCoro::Task<void> linkGoogle(GoogleAccountTokens tokens) override;
    QCoro::Task<void> changeEmail(QString email) override;
    QCoro::Task<void> verifyEmailChange(QString email, QString code) override;
    QCoro::Task<void> resendEmailChange(QString email) override;

private:
    std::function<BackendClient &()> m_client;
    ThroughRoute m_throughRoute;
};

// Signs in to the backend with a Google account's tokens.
QCoro::Task<void> signInWithGoogleOn(QPointer<BackendClient> client, GoogleAccountTokens tokens);

// The app's route retry over the given scope (the one the e-mail code path uses too).
ThroughRoute throughRouteOf(ProviderScope &scope);

extern const Provider<AccountLinkAuth> accountLinkAuthProvider;

} // namespace corvella
