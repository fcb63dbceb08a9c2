/*
 * Ends a session as a chain of awaited steps on services read from the provider scope, and
 * separately clears what an earlier sign-out kept. The scope can be destroyed while a coroutine is
 * suspended, so both hold it through a QPointer and stop early once it is null. Failures of the
 * push, reminder, cache, audio and wipe steps are caught and logged, and the next step still runs.
 * Providers are invalidated after the stored data has been dealt with, so state made again does
 * not load rows that are about to go.
 */
#include "core/sign_out/sign_out.h"

#include "core/auth/session_recovery.h"
#include "core/db/local_cache_db.h"
#include "core/errors/log_safe_text.h"
#include "core/providers/platform_providers.h"
#include "core/session/session_providers.h"
#include "core/sign_out/local_data_wipe.h"
#include "core/sign_out/sign_out_hooks.h"
#include "logging/exception_text.h"
#include "logging/log.h"

#include <QPointer>

#include <optional>

namespace corvella {

namespace {

const QString signOutTag = QStringLiteral("SignOut");

// Call this inside a catch block: the text comes from the exception being handled, which is not
// passed in.
void logFailure(const QString &what)
{
    logLine(signOutTag, what + QStringLiteral(": ") + logSafeText(currentExceptionText()));
}

// Lookup by name spares this file the headers of the features that define these providers.
void invalidateByName(ProviderScope &scope, const QString &name)
{
    if (const ProviderBase *provider = ProviderBase::findByName(name))
        scope.invalidate(*provider);
}

} // namespace

const QStringList &userStateProviderNames()
{
    static const QStringList names{
        QStringLiteral("notesProvider"),
        QStringLiteral("currentNoteProvider"),
        QStringLiteral("profileProvider"),
        QStringLiteral("chatSessionsProvider"),
        QStringLiteral("activeChatSessionProvider"),
        QStringLiteral("chatMessagesProvider"),
        QStringLiteral("chatStreamingProvider"),
        QStringLiteral("chatLoadingProvider"),
        QStringLiteral("enabledToolsProvider"),
        QStringLiteral("searchQueryProvider"),
        QStringLiteral("recentSearchesProvider"),
        QStringLiteral("openImportTriggerProvider"),
        QStringLiteral("referralProvider"),
    };
    return names;
}

QCoro::Task<> signOutAndClearAll(ProviderScope &scopeRef, bool keepPendingWork)
{
    QPointer<ProviderScope> scope(&scopeRef);
    BackendClient &client = scope->read(supabaseClientProvider);
    // Guarded apart from the scope, because it is used again only after many suspensions.
    QPointer<AuthClient> auth(&client.auth());

    // Read before any step, since the backend sign-out at the end removes the session. An empty id
    // counts as no user.
    std::optional<QString> userId;
    if (const std::optional<User> user = auth->currentUser(); user && !user->id.isEmpty())
        userId = user->id;

    // Runs while the session still exists; the backend sign-out has to stay last.
    try {
        co_await scope->read(pushTokenUnregistrationProvider).unregisterToken();
    } catch (...) {
        logFailure(QStringLiteral("push unregister failed"));
    }
    if (!scope)
        co_return;

    try {
        co_await scope->read(reminderCancellationProvider).cancelAll();
    } catch (...) {
        logFailure(QStringLiteral("reminder cancel failed"));
    }
    if (!scope)
        co_return;

    if (!keepPendingWork) {
        try {
            co_await scope->read(localCacheDbProvider).clearAll();
        } catch (...) {
            logFailure(QStringLiteral("local cache clear failed"));
        }
        if (!scope)
            co_return;
        try {
            co_await scope->read(localAudioStoreAccessProvider).clearAll();
        } catch (...) {
            logFailure(QStringLiteral("audio store clear failed"));
        }
        if (!scope)
            co_return;
    }

    try {
        co_await scope->read(localDataWipeProvider).wipeLocalUserData(keepPendingWork);
    } catch (...) {
        logFailure(QStringLiteral("local data wipe failed"));
    }
    if (!scope)
        co_return;

    // Made in its own statement: temporaries inside a co_await expression are not safe with this compiler.
    const std::optional<QString> keptUserId = keepPendingWork ? userId : std::nullopt;
    // Keeping work for user "u1" records "u1"; not keeping it, or having no known user, passes
    // nullopt, which forgets any earlier id.
    QCoro::Task<> recordKept = writeKeptWorkUid(scope->read(keychainStoreProvider), keptUserId);
    co_await std::move(recordKept);
    if (!scope)
        co_return;

    for (const QString &name : userStateProviderNames())
        invalidateByName(*scope, name);

    if (!auth)
        co_return;
    // The backend client removes the session here first; only telling the server can fail.
    const bool revoked = co_await auth->signOut();
    // Thrown after every local step, so a caller that catches it has no local clearing left to
    // repeat.
    if (!revoked)
        throw BackendSignOutError("the server could not be told about the sign-out");
}

// Leaves the session, push token and reminders alone, because a different account may already be
// signed in when this runs.
QCoro::Task<> wipeKeptWorkOfAnotherAccount(ProviderScope &scopeRef)
{
    QPointer<ProviderScope> scope(&scopeRef);
    try {
        co_await scope->read(localCacheDbProvider).clearAll();
    } catch (...) {
        logFailure(QStringLiteral("kept-work cache clear failed"));
    }
    if (!scope)
        co_return;
    try {
        co_await scope->read(localAudioStoreAccessProvider).clearAll();
    } catch (...) {
        logFailure(QStringLiteral("kept-work audio clear failed"));
    }
    if (!scope)
        co_return;
    try {
        // False extends the wipe to the recordings, drafts and upload queue that the earlier
        // sign-out spared.
        co_await scope->read(localDataWipeProvider).wipeLocalUserData(false);
    } catch (...) {
        logFailure(QStringLiteral("kept-work wipe failed"));
    }
    if (!scope)
        co_return;
    // Forgotten after the wipes: if the scope goes away before this point, the stored id still
    // marks the kept work.
    QCoro::Task<> forget = writeKeptWorkUid(scope->read(keychainStoreProvider), std::nullopt);
    co_await std::move(forget);
    if (!scope)
        co_return;
    invalidateByName(*scope, QStringLiteral("notesProvider"));
}

} // namespace corvella
