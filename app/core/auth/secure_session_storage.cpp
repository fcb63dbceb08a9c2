/*
 * Keeps the session text under one keychain key and turns keychain failures into log lines and
 * empty results. initialize and both read methods run the migration first, and a flag limits it to
 * one attempt. Reads and writes then tell the notifier how they ended, which is how a caller's
 * failed store becomes visible, since the call itself completes normally.
 */
#include "core/auth/secure_session_storage.h"

#include "core/errors/error_helpers.h"
#include "keychain/keychain_store.h"
#include "logging/log.h"
#include "preferences/preferences.h"

#include <QUrl>

namespace corvella {

namespace {

const QString tag = QStringLiteral("SecureSession");

// Works only inside a catch block, where there is a current exception to describe.
QString failure()
{
    return safeErrorText(std::current_exception());
}

} // namespace

SecureSessionStorage::SecureSessionStorage(KeychainStore &keychain, Preferences *preferences,
                                           const QString &backendUrl, SessionKeepingNotifier *keeping)
    : m_keychain(keychain)
    , m_preferences(preferences)
    , m_keeping(keeping)
    , m_legacyKey(legacyKeyFor(backendUrl))
{
}

QString SecureSessionStorage::legacyKeyFor(const QString &backendUrl)
{
    // A first label "abc" gives "sb-abc-auth-token"; a URL without a scheme has no host and gives
    // "sb--auth-token".
    const QString host = QUrl(backendUrl).host();
    return QStringLiteral("sb-") + host.section(QLatin1Char('.'), 0, 0) + QStringLiteral("-auth-token");
}

QCoro::Task<void> SecureSessionStorage::migrateLegacy()
{
    if (m_migrationRan)
        co_return;
    // Set before the attempt: a failed migration is not retried in this process.
    m_migrationRan = true;
    if (!m_preferences)
        co_return;
    try {
        const std::optional<QString> legacy = m_preferences->getString(m_legacyKey);
        if (!legacy || legacy->isEmpty())
            co_return;
        // A session already in the keychain wins: the legacy text is then dropped, not written
        // over it.
        const std::optional<QString> current = co_await m_keychain.read(sessionKey);
        if (!current || current->isEmpty())
            co_await m_keychain.write(sessionKey, *legacy);
        // Removed only after the keychain holds a session. A read or write that throws skips this
        // line, so the legacy copy survives the failure.
        if (!m_preferences->remove(m_legacyKey))
            throw std::runtime_error("the legacy preference could not be removed");
        logLine(tag, QStringLiteral("session migrated from preferences"));
    } catch (...) {
        logLine(tag, QStringLiteral("legacy migration failed: ") + failure());
    }
}

QCoro::Task<void> SecureSessionStorage::initialize()
{
    co_await migrateLegacy();
}

QCoro::Task<std::optional<QString>> SecureSessionStorage::readSession(QString what)
{
    // The notifier is held by a guarded pointer: it may be gone by the time the keychain answers.
    QPointer<SessionKeepingNotifier> keeping = m_keeping;
    bool locked = false;
    std::optional<QString> session;
    try {
        session = co_await m_keychain.read(sessionKey);
    } catch (const KeychainPlatformError &error) {
        // Stays false after a success and after other failures, so the report below also clears an
        // earlier locked state.
        locked = error.code() == QLatin1String("locked");
        logLine(tag, what + QStringLiteral(" failed: ") + failure());
    } catch (...) {
        logLine(tag, what + QStringLiteral(" failed: ") + failure());
    }
    if (keeping)
        keeping->reportLockedRead(locked);
    co_return session;
}

QCoro::Task<bool> SecureSessionStorage::hasAccessToken()
{
    // Repeated here so that a session still in preferences is found even if initialize was not
    // called; after the first attempt it returns at once.
    co_await migrateLegacy();
    const std::optional<QString> session = co_await readSession(QStringLiteral("hasAccessToken"));
    co_return session.has_value();
}

QCoro::Task<std::optional<QString>> SecureSessionStorage::accessToken()
{
    co_await migrateLegacy();
    const std::optional<QString> session = co_await readSession(QStringLiteral("read"));
    co_return session;
}

QCoro::Task<void> SecureSessionStorage::persistSession(QString persistSessionString)
{
    // The notifier is held by a guarded pointer: it may be gone by the time the keychain answers.
    QPointer<SessionKeepingNotifier> keeping = m_keeping;
    bool stored = false;
    try {
        co_await m_keychain.write(sessionKey, persistSessionString);
        // Reached only when the write did not throw, so a failure reports false.
        stored = true;
    } catch (...) {
        logLine(tag, QStringLiteral("write failed: ") + failure());
    }
    if (keeping)
        keeping->report(stored);
}

QCoro::Task<void> SecureSessionStorage::removePersistedSession()
{
    try {
        // The notifier is not told of a removal: its kept flag follows attempts to store, not
        // deletions.
        co_await m_keychain.remove(sessionKey);
    } catch (...) {
        logLine(tag, QStringLiteral("delete failed: ") + failure());
    }
}

} // namespace corvella
