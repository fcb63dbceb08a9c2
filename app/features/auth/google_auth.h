#pragma once

#include "google_sign_in/google_sign_in.h"
#include "providers/provider_scope.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace corvella {

// The deployment's Google client, read from the environment; nothing of it is in the source.
GoogleSignInConfig googleSignInConfigFromEnv();
// Whether the flavour has a Google client; false when the environment cannot be read.
bool googleSignInConfigured();

// "Google sign-in isn't available in this computer version yet. Use your email code instead." ("Mac" on macOS).
QString googleUnavailableText();

// What the login screen's Google path needs.
struct GoogleLoginDeps
{
    bool available = false;
    QString flavorName;
    QString serverClientId;
    std::function<GoogleSignIn &()> google;
    // Signs in to the backend with the account's tokens (through the route retry). Throws what it met.
    std::function<QCoro::Task<void>(GoogleAccountTokens)> exchange;
    // Forgets a code sent earlier, so that no later login screen reopens the code screen.
    std::function<void()> clearPendingCode;
};

// The Google pill's sign-in: the account chooser (asked for every time), then the backend session. Completes
// with nothing on success or when the chooser was closed, else with the text to show under the pills. It
// never navigates: the new session makes the router leave the login route.
QCoro::Task<std::optional<QString>> signInWithGoogle(GoogleLoginDeps deps);

// The desktop's Google Sign-In, opening the chooser in the person's browser.
extern const Provider<GoogleSignIn> googleSignInProvider;

} // namespace corvella
