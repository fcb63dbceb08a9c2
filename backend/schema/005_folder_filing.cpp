#include "rest/row_writer.h"
#include "schema/subsystems.h"

#include <QSqlQuery>

namespace corvella::backend {

namespace {

// Deleting a folder leaves its notes without a folder rather than pointing at nothing. The notes are
// rewritten through RowWriter, so their updated_at moves and realtime subscribers hear of the change.
void unfileNotesOfDeletedFolder(BackendContext &context, const QString &table, const QJsonObject &row)
{
    if (table != QLatin1String("folders"))
        return;
    const QString folderId = row.value(QStringLiteral("id")).toString();
    const QString ownerId = row.value(QStringLiteral("user_id")).toString();
    if (folderId.isEmpty())
        return;
    QList<qint64> rowids;
    QSqlQuery query = context.db.exec(QStringLiteral("SELECT rowid FROM notes WHERE folder_id = ? AND user_id = ?"), {folderId, ownerId});
    while (query.next())
        rowids.append(query.value(0).toLongLong());
    RowWriter writer(&context);
    const QJsonObject unfiled{{QStringLiteral("folder_id"), QJsonValue::Null}};
    for (const qint64 rowid : rowids)
        writer.updateRow(QStringLiteral("notes"), rowid, unfiled);
}

void registerFolderFiling(BackendContext &context)
{
    context.rowDeleted.append(unfileNotesOfDeletedFolder);
}

} // namespace

// Notes filed in a folder become unfiled when the folder is deleted.
Migration folderFilingMigration()
{
    Migration migration;
    migration.version = 5;
    migration.name = QStringLiteral("folder_filing");
    migration.extraSql = {
        QStringLiteral("CREATE INDEX notes_user_folder ON notes (user_id, folder_id)"),
    };
    migration.registerHandlers = registerFolderFiling;
    return migration;
}

} // namespace corvella::backend
