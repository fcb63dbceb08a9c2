#include "core/database.h"
#include "rest/row_writer.h"
#include "schema/subsystems.h"

#include <QSqlQuery>

namespace corvella::backend {

namespace {

// A conversation goes with everything in it: its messages and its links to notes are deleted in the
// transaction that deletes it, through RowWriter, so realtime subscribers hear of each row.
void deleteContentsOfDeletedConversation(BackendContext &context, const QString &table, const QJsonObject &row)
{
    if (table != QLatin1String("chat_sessions"))
        return;
    const QString sessionId = row.value(QStringLiteral("id")).toString();
    if (sessionId.isEmpty())
        return;
    RowWriter writer(&context);
    for (const QString &contents : {QStringLiteral("chat_messages"), QStringLiteral("chat_session_notes")}) {
        QList<qint64> rowids;
        QSqlQuery query = context.db.exec(QStringLiteral("SELECT rowid FROM %1 WHERE session_id = ?").arg(quoteIdentifier(contents)), {sessionId});
        while (query.next())
            rowids.append(query.value(0).toLongLong());
        for (const qint64 rowid : rowids)
            writer.deleteRow(contents, rowid);
    }
}

void registerChatMessageDetails(BackendContext &context)
{
    context.rowDeleted.append(deleteContentsOfDeletedConversation);
}

} // namespace

// What an answer carries besides its text (the images found for it, the notes it drew on) and the user's
// rating of it. Messages are written by the assistant's functions only: a client reads its own, deletes them,
// and changes nothing of one but its rating. A link to a note embeds the note's title
// (chat_session_notes(notes(title))), null when the note is gone or is not the caller's.
Migration chatMessageDetailsMigration()
{
    using T = ColumnType;
    Migration migration;
    migration.version = 13;
    migration.name = QStringLiteral("chat_message_details");
    migration.addedColumns = {
        {QStringLiteral("chat_messages"),
         {col(QStringLiteral("images"), T::Json), col(QStringLiteral("note_sources"), T::Json),
          col(QStringLiteral("feedback"), T::Integer), col(QStringLiteral("feedback_reason"))}},
    };
    AmendedRules messages;
    messages.table = QStringLiteral("chat_messages");
    messages.access = TableAccess::OwnerAmend;
    messages.clientUpdatable = {QStringLiteral("feedback"), QStringLiteral("feedback_reason")};
    AmendedRules links;
    links.table = QStringLiteral("chat_session_notes");
    links.addedEmbeds = {{QStringLiteral("notes"), QStringLiteral("id"), QStringLiteral("note_id"), true}};
    migration.amendedRules = {messages, links};
    migration.registerHandlers = registerChatMessageDetails;
    return migration;
}

} // namespace corvella::backend
