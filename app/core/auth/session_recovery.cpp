/*
 * Judges what a failed session refresh means and what to do with kept work when a user signs in. A
 * session counts as dead only on a clear answer from the auth service; doubtful cases stay
 * unknown. The kept user id lives in the keychain, and its read and write failures are logged, not
 * thrown.
 */
#include "core/auth/session_recovery.h"

#include "core/errors/error_helpers.h"
#include "keychain/keychain_store.h"
#include "logging/log.h"

namespace corvella {

namespace {

const QString sessionRecoveryTag = QStringLiteral("SessionRecovery");

} // namespace

SessionCheck classifyRefreshFailure(const ClassifiedError &error)
{
    // Comes first, so a transient error stays unknown even if it carries a 4xx status.
    if (isTransientError(error))
        return SessionCheck::unknown;
    if (error.isAuthService() && error.typeName == authSessionMissingTypeName)
        return SessionCheck::dead;
    if (!error.isAuthService())
        return SessionCheck::unknown;
    bool isNumber = false;
    const int status = error.status.value_or(QString()).trimmed().toInt(&isNumber);
    if (!isNumber)
        return SessionCheck::unknown;
    // These two must be taken out before the 4xx range: a timeout or a rate limit does not reject
    // the session. So 401 gives dead, 429 and 503 give unknown.
    if (status == 408 || status == 429)
        return SessionCheck::unknown;
    if (status >= 400 && status <= 499)
        return SessionCheck::dead;
    return SessionCheck::unknown;
}

SessionCheck classifyRefreshFailure(const std::exception_ptr &error)
{
    return classifyRefreshFailure(classifyError(error));
}

QCoro::Task<std::optional<QString>> readKeptWorkUid(KeychainStore &keychain)
{
    try {
        const std::optional<QString> uid = co_await keychain.read(keptWorkUidKey);
        co_return uid;
    } catch (...) {
        // The caller gets the same empty result as when no id is kept, which
        // keptWorkActionOnSignIn answers with none, neither drain nor wipe.
        logLine(sessionRecoveryTag, QStringLiteral("read kept uid failed: ") + safeErrorText(std::current_exception()));
    }
    co_return std::nullopt;
}

QCoro::Task<void> writeKeptWorkUid(KeychainStore &keychain, std::optional<QString> userId)
{
    try {
        if (userId)
            co_await keychain.write(keptWorkUidKey, *userId);
        else
            co_await keychain.remove(keptWorkUidKey);
    } catch (...) {
        logLine(sessionRecoveryTag, QStringLiteral("write kept uid failed: ") + safeErrorText(std::current_exception()));
    }
}

KeptWorkAction keptWorkActionOnSignIn(const std::optional<QString> &keptUserId, const QString &signedInUserId)
{
    if (!keptUserId || keptUserId->isEmpty())
        return KeptWorkAction::none;
    if (*keptUserId == signedInUserId)
        return KeptWorkAction::drain;
    // Work kept for user "a" is wiped when "b" signs in, so it does not pass to another account.
    return KeptWorkAction::wipe;
}

} // namespace corvella
