#include "schema/subsystems.h"

namespace corvella::backend {

namespace {

ColumnSpec choiceOnByDefault(const QString &name)
{
    ColumnSpec spec = col(name, ColumnType::Boolean, true);
    spec.defaultKind = ColumnDefault::Constant;
    spec.constant = true;
    return spec;
}

} // namespace

// Which kinds of push messages and e-mails a user allows: one row per user, made by the first change, so a
// user without a row has everything on. Upserts on user_id merge, keeping the columns a write leaves out.
Migration notificationPrefsMigration()
{
    Migration migration;
    migration.version = 27;
    migration.name = QStringLiteral("notification_prefs");
    TableSpec prefs;
    prefs.name = QStringLiteral("notification_prefs");
    prefs.columns = {ownerColumn(), choiceOnByDefault(QStringLiteral("push_social")),
                     choiceOnByDefault(QStringLiteral("push_announcements")),
                     choiceOnByDefault(QStringLiteral("push_marketing")),
                     choiceOnByDefault(QStringLiteral("email_marketing")), updatedAt()};
    prefs.primaryKey = {QStringLiteral("user_id")};
    prefs.ownerColumn = QStringLiteral("user_id");
    migration.tables = {prefs};
    return migration;
}

} // namespace corvella::backend
