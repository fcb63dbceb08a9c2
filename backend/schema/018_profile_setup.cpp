#include "functions/server_functions.h"
#include "schema/subsystems.h"

namespace corvella::backend {

// What a new account's first run needs of the server: one welcome note per user, made by "seed-welcome-note",
// and a public bucket of profile photos that each member writes only under their own "<uid>/".
namespace {

QString avatarUrlRule(const QString &event)
{
    const QString name = event.startsWith(QLatin1String("INSERT")) ? QStringLiteral("insert") : QStringLiteral("update");
    return QStringLiteral(
               "CREATE TRIGGER profiles_avatar_url_own_%1 BEFORE %2 ON profiles WHEN NEW.avatar_url IS NOT NULL AND NOT ("
               "(NEW.avatar_url GLOB 'http://*' OR NEW.avatar_url GLOB 'https://*') "
               "AND substr(NEW.avatar_url, instr(NEW.avatar_url, '://') + 3, "
               "    instr(substr(NEW.avatar_url, instr(NEW.avatar_url, '://') + 3), '/') - 1) NOT GLOB '*[@?#\\]*' "
               "AND instr(substr(NEW.avatar_url, instr(NEW.avatar_url, '://') + 3), '/') > 1 "
               "AND (substr(substr(NEW.avatar_url, instr(NEW.avatar_url, '://') + 3), "
               "        instr(substr(NEW.avatar_url, instr(NEW.avatar_url, '://') + 3), '/')) "
               "     = '/storage/v1/object/public/avatars/' || NEW.id || '/avatar.jpg' "
               "  OR (substr(substr(NEW.avatar_url, instr(NEW.avatar_url, '://') + 3), "
               "        instr(substr(NEW.avatar_url, instr(NEW.avatar_url, '://') + 3), '/')) "
               "     GLOB '/storage/v1/object/public/avatars/' || NEW.id || '/avatar.jpg?t=[0-9]*' "
               "     AND substr(NEW.avatar_url, instr(NEW.avatar_url, '?t=') + 3) NOT GLOB '*[^0-9]*'))) "
               "BEGIN SELECT RAISE(ABORT, 'avatar_url: only the address of your own photo'); END")
        .arg(name, event);
}

} // namespace

Migration profileSetupMigration()
{
    Migration migration;
    migration.version = 18;
    migration.name = QStringLiteral("profile_setup");
    migration.extraSql = {
        QStringLiteral("INSERT INTO storage_buckets (id, public, owner_rule) VALUES ('avatars', 1, 'first_segment')"),
        // At most one welcome note per user, however often the function is called, also at once.
        QStringLiteral("CREATE UNIQUE INDEX notes_one_welcome ON notes (user_id) WHERE source_type = 'welcome'"),
        // Other members' apps load the photo, so the row names only the public address of the owner's own
        // object: http(s), a host without user part, query or fragment, the bucket's public path of
        // "<id>/avatar.jpg", and at most a "?t=" of digits that makes each upload a new address.
        avatarUrlRule(QStringLiteral("INSERT")),
        avatarUrlRule(QStringLiteral("UPDATE OF avatar_url")),
    };
    migration.registerHandlers = registerProfileSetupFunctions;
    return migration;
}

} // namespace corvella::backend
