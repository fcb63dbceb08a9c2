/*
 * Sends e-mail sign-in codes and checks them with the auth service. A check wraps the address and
 * code in three closures and gives them to one runner, which tries them in turn until one succeeds
 * or a failure ends the check. The backend client is looked up at the start of each operation and
 * then held through a guarded pointer, because it may be destroyed while a coroutine waits.
 */
#include "features/auth/email_code_auth.h"

#include "features/auth/account_link_auth.h"

#include "backend_client/backend_client.h"
#include "core/errors/error_helpers.h"
#include "core/network/route_retry.h"
#include "core/session/session_providers.h"
#include "logging/log.h"

#include <QJsonObject>

#include <exception>

namespace corvella {

// Rethrows the error to learn its type, so the pointer must not be null. Classes derived from
// AuthError match too.
bool isAuthServiceError(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const AuthError &) {
        return true;
    } catch (...) {
        return false;
    }
}

EmailCodeAuth::~EmailCodeAuth() = default;

// The ways are taken by value so that the closures and what they captured stay alive in this
// coroutine's frame across the waits.
QCoro::Task<void> checkCodeInTurn(CodeCheckWays ways)
{
    // C++ forbids co_await inside a catch block, so the error is kept here and judged after the
    // block has ended.
    std::exception_ptr first;
    try {
        auto task = ways.asEmailCode();
        co_await std::move(task);
        co_return;
    } catch (...) {
        first = std::current_exception();
    }
    if (!isAuthServiceError(first))
        std::rethrow_exception(first);

    std::exception_ptr second;
    try {
        auto task = ways.asSignupCode();
        co_await std::move(task);
        co_return;
    } catch (...) {
        second = std::current_exception();
    }
    if (!isAuthServiceError(second))
        std::rethrow_exception(second);

    // A throwing review way counts as a no, so its own error never reaches the screen.
    bool reviewed = false;
    try {
        auto task = ways.review();
        reviewed = co_await std::move(task);
    } catch (...) {
        reviewed = false;
    }
    // If the first way failed with error A and the second with error B, A is thrown and B is
    // dropped.
    if (!reviewed)
        std::rethrow_exception(first);
}

QCoro::Task<bool> tryReviewSignIn(BackendClient &client, QString email, QString code)
{
    try {
        FunctionInvokeOptions options;
        options.body = QJsonObject{{QStringLiteral("email"), email}, {QStringLiteral("code"), code}};
        auto invoke = client.functions().invoke(QStringLiteral("review-sign-in"), std::move(options));
        const FunctionResponse reply = co_await std::move(invoke);
        // A reply that is no object, or has no string under token_hash, gives an empty hash and
        // ends in false.
        const QJsonValue data = reply.json();
        const QString tokenHash = data.isObject() ? data.toObject().value(QStringLiteral("token_hash")).toString() : QString();
        if (tokenHash.isEmpty())
            co_return false;
        auto verify = client.auth().verifyTokenHash(tokenHash, OtpType::magiclink);
        co_await std::move(verify);
        // Verification without an error is not enough; the answer is whether the client really
        // holds a session.
        co_return client.auth().currentSession().has_value();
    } catch (...) {
        co_return false;
    }
}

BackendEmailCodeAuth::BackendEmailCodeAuth(std::function<BackendClient &()> client, ThroughRoute throughRoute)
    : m_client(std::move(client))
    , m_throughRoute(std::move(throughRoute))
{
}

QCoro::Task<void> BackendEmailCodeAuth::sendCode(QString email)
{
    // The lookup runs outside the closure, so when it throws, the route retry is never entered.
    BackendClient &client = m_client();
    QPointer<BackendClient> guarded(&client);
    std::function<QCoro::Task<void>()> call = [guarded, email]() -> QCoro::Task<void> {
        if (!guarded)
            throw AuthRetryableFetchError(QStringLiteral("backend client gone"));
        return guarded->auth().signInWithOtp(email, true);
    };
    auto task = m_throughRoute(std::move(call));
    co_await std::move(task);
}

QCoro::Task<void> BackendEmailCodeAuth::verifyCode(QString email, QString code)
{
    BackendClient &client = m_client();
    QPointer<BackendClient> guarded(&client);
    ThroughRoute throughRoute = m_throughRoute;
    CodeCheckWays ways;
    // Only this way goes through the route retry; the other two call the client directly. If the
    // client is gone, the error thrown here is an auth error, so the sign-up way runs and throws
    // the same, the review says no, and this first error is the one shown.
    ways.asEmailCode = [guarded, email, code, throughRoute]() -> QCoro::Task<void> {
        std::function<QCoro::Task<void>()> call = [guarded, email, code]() -> QCoro::Task<void> {
            if (!guarded)
                throw AuthRetryableFetchError(QStringLiteral("backend client gone"));
            auto verify = guarded->auth().verifyOtp(email, code, OtpType::email);
            co_await std::move(verify);
        };
        return throughRoute(std::move(call));
    };
    ways.asSignupCode = [guarded, email, code]() -> QCoro::Task<void> {
        if (!guarded)
            throw AuthRetryableFetchError(QStringLiteral("backend client gone"));
        auto verify = guarded->auth().verifyOtp(email, code, OtpType::signup);
        co_await std::move(verify);
    };
    ways.review = [guarded, email, code]() -> QCoro::Task<bool> {
        if (!guarded)
            co_return false;
        auto review = tryReviewSignIn(*guarded, email, code);
        co_return co_await std::move(review);
    };
    auto task = checkCodeInTurn(std::move(ways));
    co_await std::move(task);
}

const Provider<EmailCodeAuth> emailCodeAuthProvider{"emailCodeAuthProvider", [](ProviderScope &scope) -> std::unique_ptr<EmailCodeAuth> {
    QPointer<ProviderScope> guarded(&scope);
    auto client = [guarded]() -> BackendClient & {
        // This is no AuthError, and it is thrown by the lookup before a code is sent or checked.
        if (!guarded)
            throw std::runtime_error("provider scope gone");
        return guarded->read(supabaseClientProvider);
    };
    return std::make_unique<BackendEmailCodeAuth>(std::move(client), throughRouteOf(scope));
}};

} // namespace corvella
