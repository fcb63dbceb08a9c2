#pragma once

#include "backend_client/session_storage.h"

#include "core/auth/session_keeping.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <optional>

namespace corvella {

class KeychainStore;
class Preferences;

// Where the backend client keeps the signed-in session between runs: only in the keychain item
// "corvella_supabase_session". A session left in plain preferences by an older build is moved into the
// keychain once per process. No operation throws: failures are logged and give the empty result; a read that a
// locked keyring refused is also told to the notifier.
// The backend client keeps its session through it.
class SecureSessionStorage : public SessionStorage
{
public:
    static inline const QString sessionKey = QStringLiteral("corvella_supabase_session");

    // backendUrl is the raw backend URL of the environment; its host names the legacy preference.
    // The keychain and the preferences must outlive this object; preferences may be null (no migration).
    // keeping, when given, hears whether each store of the session reached the keychain, and whether a read
    // was refused by a locked keyring.
    SecureSessionStorage(KeychainStore &keychain, Preferences *preferences, const QString &backendUrl,
                         SessionKeepingNotifier *keeping = nullptr);

    QCoro::Task<void> initialize() override;
    QCoro::Task<bool> hasAccessToken() override;
    // The stored session text, or nothing.
    QCoro::Task<std::optional<QString>> accessToken() override;
    QCoro::Task<void> persistSession(QString persistSessionString) override;
    QCoro::Task<void> removePersistedSession() override;

    // "sb-" + the first label of the URL's host + "-auth-token".
    static QString legacyKeyFor(const QString &backendUrl);
    QString legacyKey() const { return m_legacyKey; }

private:
    QCoro::Task<void> migrateLegacy();
    // The stored session, or nothing; a read refused by a locked keyring is reported to the notifier.
    QCoro::Task<std::optional<QString>> readSession(QString what);

    KeychainStore &m_keychain;
    Preferences *m_preferences;
    QPointer<SessionKeepingNotifier> m_keeping;
    QString m_legacyKey;
    bool m_migrationRan = false;
};

} // namespace corvella
