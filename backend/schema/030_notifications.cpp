#include "schema/subsystems.h"

#include "core/backend_context.h"
#include "procedures/params.h"
#include "rest/row_writer.h"

#include <QSqlQuery>

namespace corvella::backend {

namespace {

// Marks the caller's notifications read: the one named by "p_id", or every unread one. Rows already read keep
// their time, so repeating a call changes nothing; each row it does change reaches realtime as an UPDATE.
QJsonValue markNotificationsRead(RpcCall &call)
{
    requireSignedIn(call);
    onlyParams(call, "mark_notifications_read", {"p_id"});
    const bool one = call.params.contains(QStringLiteral("p_id"));
    const QString id = one ? textParam(call, "p_id") : QString();
    QString sql = QStringLiteral("SELECT rowid FROM notifications WHERE user_id = ? AND read_at IS NULL");
    QVariantList bound{call.caller.userId};
    if (one) {
        sql += QStringLiteral(" AND id = ?");
        bound << id.toLower();
    }
    QSqlQuery rows = call.context->db.exec(sql, bound);
    QList<qint64> rowids;
    while (rows.next())
        rowids.append(rows.value(0).toLongLong());
    RowWriter writer(call.context);
    const QString now = call.context->clock.timestamp();
    for (const qint64 rowid : rowids)
        writer.updateRow(QStringLiteral("notifications"), rowid, QJsonObject{{"read_at", now}});
    return QJsonValue::Null;
}

void registerNotifications(BackendContext &context)
{
    context.rpc->add(QStringLiteral("mark_notifications_read"), markNotificationsRead);
}

} // namespace

// The in-app notification feed: rows the server writes for a user (a transcription finished, a to-do is due,
// news). Their owner reads and follows them and marks them read through mark_notifications_read; no client
// writes them.
Migration notificationsMigration()
{
    using T = ColumnType;
    TableSpec notifications;
    notifications.name = QStringLiteral("notifications");
    notifications.columns = {serverOwned(idColumn()),
                             ownerColumn(),
                             withDefault(col(QStringLiteral("type"), T::Text, true), QStringLiteral("news")),
                             withDefault(col(QStringLiteral("category"), T::Text, true), QStringLiteral("transactional")),
                             withDefault(col(QStringLiteral("title"), T::Text, true), QString()),
                             col(QStringLiteral("body")),
                             col(QStringLiteral("link")),
                             col(QStringLiteral("image_url")),
                             serverOwned(createdAt()),
                             col(QStringLiteral("read_at"), T::Timestamp)};
    notifications.primaryKey = {QStringLiteral("id")};
    notifications.ownerColumn = QStringLiteral("user_id");
    notifications.access = TableAccess::OwnerRead;

    Migration migration;
    migration.version = 30;
    migration.name = QStringLiteral("notifications");
    migration.tables = {notifications};
    migration.extraSql = {
        QStringLiteral("CREATE INDEX notifications_user_created ON notifications (user_id, created_at DESC, id DESC)"),
    };
    migration.registerHandlers = registerNotifications;
    return migration;
}

} // namespace corvella::backend
