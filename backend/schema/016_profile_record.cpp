#include "schema/subsystems.h"

namespace corvella::backend {

// The rest of the profile record: the photo, the default style, whether the first-run setup has run, how long
// audio is kept, the to-do switches, and the user's own invite code. The code is the server's, made unique at
// sign-up; the other columns are the app's to write, on the owner's row only.
Migration profileRecordMigration()
{
    using T = ColumnType;
    Migration migration;
    migration.version = 16;
    migration.name = QStringLiteral("profile_record");
    migration.addedColumns = {
        {QStringLiteral("profiles"),
         {col(QStringLiteral("avatar_url")), col(QStringLiteral("default_style_id")),
          withDefault(col(QStringLiteral("onboarding_completed"), T::Boolean), false),
          col(QStringLiteral("audio_retention_days"), T::Integer), serverOwned(col(QStringLiteral("referral_code"))),
          withDefault(col(QStringLiteral("todo_auto_add"), T::Boolean), false),
          withDefault(col(QStringLiteral("todo_reminders"), T::Boolean), true)}},
    };
    migration.extraSql = {
        // Rows made before the columns read as a new row would.
        QStringLiteral("UPDATE profiles SET onboarding_completed = 0 WHERE onboarding_completed IS NULL"),
        QStringLiteral("UPDATE profiles SET todo_auto_add = 0 WHERE todo_auto_add IS NULL"),
        QStringLiteral("UPDATE profiles SET todo_reminders = 1 WHERE todo_reminders IS NULL"),
        QStringLiteral("UPDATE profiles SET referral_code = upper(substr(hex(randomblob(6)), 1, 10)) WHERE referral_code IS NULL"),
        QStringLiteral("CREATE UNIQUE INDEX profiles_referral_code ON profiles (referral_code)"),
        // When the account was made is the server's: a member's write of it is undone, as a write of a
        // server-owned column is ignored.
        QStringLiteral("CREATE TRIGGER profiles_created_at_kept AFTER UPDATE OF created_at ON profiles "
                       "WHEN NEW.created_at IS NOT OLD.created_at BEGIN "
                       "UPDATE profiles SET created_at = OLD.created_at WHERE rowid = NEW.rowid; END"),
    };
    return migration;
}

} // namespace corvella::backend
