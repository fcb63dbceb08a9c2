/*
 * Runs the account linking calls, and the Google sign-in, against the backend client. Each linking
 * method takes the current client, wraps one request in a callable and hands that to the route
 * function, which may run it more than once. The callable holds copies of its arguments and only a
 * guarded pointer to the client, so each run checks again that the client still exists. Errors
 * travel to the caller as exceptions through the awaited task.
 */
#include "features/auth/account_link_auth.h"

#include "backend_client/backend_client.h"
#include "core/network/route_retry.h"
#include "core/session/session_providers.h"

namespace corvella {

AccountLinkAuth::~AccountLinkAuth() = default;

BackendAccountLinkAuth::BackendAccountLinkAuth(std::function<BackendClient &()> client, ThroughRoute throughRoute)
    : m_client(std::move(client))
    , m_throughRoute(std::move(throughRoute))
{
}

namespace {

// Coroutines with their parameters by value, so that no frame refers to a lambda that may be gone.
QCoro::Task<void> linkGoogleOn(QPointer<BackendClient> client, GoogleAccountTokens tokens)
{
    // The client may be destroyed between the making of the callable and this run, so the check
    // belongs here and not in the caller.
    if (!client)
        throw AuthRetryableFetchError(QStringLiteral("backend client gone"));
    auto link = client->auth().linkIdentityWithIdToken(QStringLiteral("google"), tokens.idToken, tokens.accessToken);
    const AuthResponse reply = co_await std::move(link);
    // A reply without a session counts as a failure, even though the request itself did not throw.
    if (!reply.session)
        throw AuthError(QStringLiteral("Linking gave no session"));
}

QCoro::Task<void> changeEmailOn(QPointer<BackendClient> client, QString email)
{
    if (!client)
        throw AuthRetryableFetchError(QStringLiteral("backend client gone"));
    // Only the email is set on the attributes before they are sent.
    UserAttributes attributes;
    attributes.email = email;
    auto update = client->auth().updateUser(std::move(attributes));
    co_await std::move(update);
}

QCoro::Task<void> verifyEmailChangeOn(QPointer<BackendClient> client, QString email, QString code)
{
    if (!client)
        throw AuthRetryableFetchError(QStringLiteral("backend client gone"));
    // Uses the same OTP type as the resend below; the two must stay in step for a resent code to
    // be accepted here.
    auto verify = client->auth().verifyOtp(email, code, OtpType::emailChange);
    co_await std::move(verify);
}

QCoro::Task<void> resendEmailChangeOn(QPointer<BackendClient> client, QString email)
{
    if (!client)
        throw AuthRetryableFetchError(QStringLiteral("backend client gone"));
    auto resend = client->auth().resend(email, OtpType::emailChange);
    co_await std::move(resend);
}

} // namespace

QCoro::Task<void> BackendAccountLinkAuth::linkGoogle(GoogleAccountTokens tokens)
{
    // The client is looked up once per call, not once per attempt. If it is replaced between
    // attempts, the later ones find the pointer null and throw the retryable error.
    QPointer<BackendClient> client(&m_client());
    // The lambda is no coroutine itself: it copies its captures into the parameters of a free
    // coroutine, so the task outlives the lambda, and a repeated run starts a fresh request with
    // the same tokens.
    auto task = m_throughRoute([client, tokens] { return linkGoogleOn(client, tokens); });
    co_await std::move(task);
}

QCoro::Task<void> BackendAccountLinkAuth::changeEmail(QString email)
{
    QPointer<BackendClient> client(&m_client());
    auto task = m_throughRoute([client, email] { return changeEmailOn(client, email); });
    co_await std::move(task);
}

QCoro::Task<void> BackendAccountLinkAuth::verifyEmailChange(QString email, QString code)
{
    QPointer<BackendClient> client(&m_client());
    auto task = m_throughRoute([client, email, code] { return verifyEmailChangeOn(client, email, code); });
    co_await std::move(task);
}

QCoro::Task<void> BackendAccountLinkAuth::resendEmailChange(QString email)
{
    QPointer<BackendClient> client(&m_client());
    auto task = m_throughRoute([client, email] { return resendEmailChangeOn(client, email); });
    co_await std::move(task);
}

// A Google sign-in on the login screen.
QCoro::Task<void> signInWithGoogleOn(QPointer<BackendClient> client, GoogleAccountTokens tokens)
{
    if (!client)
        throw AuthRetryableFetchError(QStringLiteral("backend client gone"));
    // The reply is not inspected, unlike when linking, so completion means only that the request
    // did not throw.
    auto signIn = client->auth().signInWithIdToken(QStringLiteral("google"), tokens.idToken, tokens.accessToken);
    co_await std::move(signIn);
}

// Binds the retry logic to a scope without keeping that scope alive. The returned lambda passes on
// the inner task instead of awaiting it, so no coroutine frame depends on its capture.
ThroughRoute throughRouteOf(ProviderScope &scope)
{
    QPointer<ProviderScope> guarded(&scope);
    return [guarded](std::function<QCoro::Task<void>()> call) -> QCoro::Task<void> {
        // Once the scope is gone the call still runs, but just once and without the retry.
        if (!guarded)
            return call();
        return retryThroughRouteWith<void>(*guarded, std::move(call));
    };
}

const Provider<AccountLinkAuth> accountLinkAuthProvider{"accountLinkAuthProvider", [](ProviderScope &scope) -> std::unique_ptr<AccountLinkAuth> {
    QPointer<ProviderScope> guarded(&scope);
    // Reads the client at each operation rather than when the provider is built, so every call
    // uses what the scope gives at that moment. A reference cannot express a missing client, hence
    // the exception when the scope is gone.
    auto client = [guarded]() -> BackendClient & {
        if (!guarded)
            throw std::runtime_error("provider scope gone");
        return guarded->read(supabaseClientProvider);
    };
    return std::make_unique<BackendAccountLinkAuth>(std::move(client), throughRouteOf(scope));
}};

} // namespace corvella
