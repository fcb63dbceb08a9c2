/*
 * Signs in with Google by running the account chooser and exchanging its tokens for a backend
 * session. Errors met on the way are logged in their safe form and returned as text for the screen
 * instead of being thrown. The client settings come from the environment, whose readers may throw,
 * so the functions that read it catch and fall back.
 */
#include "features/auth/google_auth.h"

#include "core/config/env.h"
#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/utils/external_link.h"
#include "google_sign_in/desktop_google_sign_in.h"
#include "logging/log.h"

namespace corvella {

namespace {

const QString kGoogleAuthTag = QStringLiteral("GoogleSignIn");

} // namespace

// When a read throws, the fields set before it stay filled and the later ones keep their initial
// values.
GoogleSignInConfig googleSignInConfigFromEnv()
{
    GoogleSignInConfig config;
    try {
        config.clientId = Env::googleMacClientId();
        config.clientSecret = Env::googleClientSecret();
        // An empty address leaves the initial one of GoogleSignInConfig in place.
        if (const QString url = Env::googleAuthorizationUrl(); !url.isEmpty())
            config.authorizationUrl = QUrl(url);
        if (const QString url = Env::googleTokenUrl(); !url.isEmpty())
            config.tokenUrl = QUrl(url);
    } catch (...) {
        logLine(kGoogleAuthTag, QStringLiteral("the environment holds no Google client: ") + safeErrorText(std::current_exception()));
    }
    return config;
}

bool googleSignInConfigured()
{
    try {
        return Env::googleSignInAvailable();
    } catch (...) {
        return false;
    }
}

QString googleUnavailableText()
{
    const AppLocalizations &l10n = l10nForCurrentLocale();
    return l10n.text(QStringLiteral("Google sign-in isn't available in this %1 version yet. Use your email code instead."),
                     QStringLiteral("ဒီ %1 ဗားရှင်းမှာ Google နဲ့ ဝင်လို့ မရသေးပါဘူး။ အီးမေးလ်ကုဒ်နဲ့ ဝင်ပါ။"))
        .arg(deviceWord(l10n));
}

QCoro::Task<std::optional<QString>> signInWithGoogle(GoogleLoginDeps deps)
{
    logLine(kGoogleAuthTag, QStringLiteral("flavor=") + deps.flavorName + QStringLiteral(" serverClientId=") + deps.serverClientId);
    // This comes before deps.google is called, so an unavailable flavour needs neither that
    // function nor the exchange.
    if (!deps.available)
        co_return googleUnavailableText();
    try {
        GoogleSignIn &google = deps.google();
        // Signing out first makes the chooser ask for an account again. If it throws, no chooser
        // opens and the error text is returned.
        auto signOut = google.signOut();
        co_await std::move(signOut);
        auto signIn = google.signIn();
        const std::optional<GoogleAccountTokens> account = co_await std::move(signIn);
        if (!account)
            co_return std::nullopt;
        // Stops before the exchange, so a code sent earlier by e-mail stays pending.
        if (account->idToken.isEmpty()) {
            logLine(kGoogleAuthTag, QStringLiteral("missing ID token (server client ID?)"));
            co_return l10nText(QStringLiteral("Google sign-in didn't finish. Try again, or use your email."),
                               QStringLiteral("Google နဲ့ ဝင်တာ မပြီးဆုံးပါ။ ထပ်ကြိုးစားပါ၊ ဒါမှမဟုတ် အီးမေးလ်နဲ့ ဝင်ပါ။"));
        }
        auto exchange = deps.exchange(*account);
        co_await std::move(exchange);
        // Reached only after a successful exchange; a closed chooser or a failure leaves the
        // pending code usable.
        deps.clearPendingCode();
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        // The service's messages may echo the address, so only the safe form reaches the log.
        logLine(kGoogleAuthTag, QStringLiteral("Error: ") + safeErrorText(error));
        co_return authFriendlyMessage(error, AuthStep::google);
    }
    co_return std::nullopt;
}

const Provider<GoogleSignIn> googleSignInProvider{"googleSignInProvider", [](ProviderScope &) -> std::unique_ptr<GoogleSignIn> {
    // The fully encoded form keeps escaped characters inside the query values escaped on the way
    // to the browser.
    return std::make_unique<DesktopGoogleSignIn>(googleSignInConfigFromEnv(), [](const QUrl &url) {
        return openExternalLink(url.toString(QUrl::FullyEncoded));
    });
}};

} // namespace corvella
