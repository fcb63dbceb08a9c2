#include "schema/subsystems.h"

namespace corvella::backend {

// The pushes the server sends, one row per enabled device token of the user (see PushSender). There is no
// push daemon on a desktop: the app follows the rows of its own token over its owner's realtime connection.
// Clients read their own rows and never write them.
Migration pushMessagesMigration()
{
    using T = ColumnType;
    Migration migration;
    migration.version = 14;
    migration.name = QStringLiteral("push_messages");

    TableSpec messages;
    messages.name = QStringLiteral("push_messages");
    messages.columns = {idColumn(), ownerColumn(), col(QStringLiteral("token"), T::Text, true),
                        col(QStringLiteral("message_id"), T::Text, true), col(QStringLiteral("notification"), T::Json),
                        col(QStringLiteral("data"), T::Json), createdAt()};
    messages.primaryKey = {QStringLiteral("id")};
    messages.uniqueKeys = {{QStringLiteral("message_id"), QStringLiteral("token")}};
    messages.ownerColumn = QStringLiteral("user_id");
    messages.access = TableAccess::OwnerRead;

    migration.tables = {messages};
    return migration;
}

} // namespace corvella::backend
