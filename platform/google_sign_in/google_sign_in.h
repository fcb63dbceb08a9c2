#pragma once

#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>
#include <stdexcept>

namespace corvella {

// What a chosen account hands over. Either token may be empty when the provider left it out.
struct GoogleAccountTokens
{
    QString idToken;
    QString accessToken;
};

// The account chooser failed (no listener, the browser not opened, the provider's refusal, the token
// exchange). The message never holds a code or a token.
class GoogleSignInError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Where and as whom the desktop asks Google. Every value is deployment configuration.
struct GoogleSignInConfig
{
    QString clientId;
    // Google gives desktop clients a secret that is not secret in the usual sense; it still never lives in
    // the source, only in the deployment's environment file.
    QString clientSecret;
    QUrl authorizationUrl{QStringLiteral("https://accounts.google.com/o/oauth2/v2/auth")};
    QUrl tokenUrl{QStringLiteral("https://oauth2.googleapis.com/token")};
    // An ID token needs "openid"; "email" puts the address in it.
    QString scope = QStringLiteral("openid email");
    // A closed browser tab tells the app nothing, so a sign-in without a redirect ends as a cancel.
    std::chrono::milliseconds redirectTimeout{std::chrono::minutes(5)};
};

// Google Sign-In as the app uses it: an interactive choice of account that yields its tokens, or nothing when
// the person cancelled, and a sign-out so that the next choice is asked for again.
class GoogleSignIn
{
public:
    virtual ~GoogleSignIn();
    virtual QCoro::Task<void> signOut() = 0;
    // Throws GoogleSignInError on failure.
    virtual QCoro::Task<std::optional<GoogleAccountTokens>> signIn() = 0;
};

} // namespace corvella
