#include "schema/subsystems.h"

namespace corvella::backend {

// Passkeys of the auth service: the public keys of registered credentials and the registration challenges
// waiting for their answer. Both are the server's own: REST never reaches them.
Migration passkeysMigration()
{
    Migration migration;
    migration.version = 26;
    migration.name = QStringLiteral("passkeys");
    migration.extraSql = {
        QStringLiteral("CREATE TABLE auth_passkeys (id TEXT PRIMARY KEY, "
                       "user_id TEXT NOT NULL REFERENCES auth_users(id) ON DELETE CASCADE, credential_id TEXT NOT NULL UNIQUE, "
                       "public_key BLOB NOT NULL, algorithm INTEGER NOT NULL, sign_count INTEGER NOT NULL, friendly_name TEXT, "
                       "created_at TEXT NOT NULL, last_used_at TEXT)"),
        QStringLiteral("CREATE INDEX auth_passkeys_user ON auth_passkeys (user_id)"),
        QStringLiteral("CREATE TABLE auth_passkey_challenges (id TEXT PRIMARY KEY, "
                       "user_id TEXT NOT NULL REFERENCES auth_users(id) ON DELETE CASCADE, challenge BLOB NOT NULL, "
                       "expires_at INTEGER NOT NULL)"),
    };
    migration.privateTables = {
        {QStringLiteral("auth_passkeys"), {QStringLiteral("user_id")}, {}},
        {QStringLiteral("auth_passkey_challenges"), {QStringLiteral("user_id")}, {}},
    };
    return migration;
}

} // namespace corvella::backend
