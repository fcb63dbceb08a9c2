#include "core/database.h"
#include "rest/row_writer.h"
#include "schema/subsystems.h"

#include <QSqlQuery>

namespace corvella::backend {

namespace {

// A conversation goes with its turns, in the transaction that deletes it, through RowWriter so realtime
// subscribers hear of each row. Its voice clips are the client's to remove before it deletes the row.
void deleteTurnsOfDeletedConversation(BackendContext &context, const QString &table, const QJsonObject &row)
{
    if (table != QLatin1String("translate_sessions"))
        return;
    const QString sessionId = row.value(QStringLiteral("id")).toString();
    if (sessionId.isEmpty())
        return;
    RowWriter writer(&context);
    QList<qint64> rowids;
    QSqlQuery query = context.db.exec(QStringLiteral("SELECT rowid FROM translate_turns WHERE session_id = ?"), {sessionId});
    while (query.next())
        rowids.append(query.value(0).toLongLong());
    for (const qint64 rowid : rowids)
        writer.deleteRow(QStringLiteral("translate_turns"), rowid);
}

void registerTranslateConversations(BackendContext &context)
{
    context.rowDeleted.append(deleteTurnsOfDeletedConversation);
}

} // namespace

// Translate conversations and their turns, written only by the translate functions. A client reads its own
// conversations and deletes them, and reads the turns of its own conversations; a turn belongs to its user
// through its conversation. Voice clips live in the bucket "translate-audio" under "<user id>/<conversation id>/".
Migration translateConversationsMigration()
{
    using T = ColumnType;
    Migration migration;
    migration.version = 23;
    migration.name = QStringLiteral("translate_conversations");

    TableSpec sessions;
    sessions.name = QStringLiteral("translate_sessions");
    sessions.columns = {idColumn(),
                        ownerColumn(),
                        col(QStringLiteral("lang_a"), T::Text, true),
                        col(QStringLiteral("lang_b"), T::Text, true),
                        col(QStringLiteral("title")),
                        referenceTo(QStringLiteral("notes"), col(QStringLiteral("note_id"), T::Uuid)),
                        withDefault(col(QStringLiteral("turn_count"), T::Integer, true), 0),
                        createdAt(),
                        updatedAt()};
    sessions.primaryKey = {QStringLiteral("id")};
    sessions.ownerColumn = QStringLiteral("user_id");
    sessions.access = TableAccess::OwnerAmend;

    TableSpec turns;
    turns.name = QStringLiteral("translate_turns");
    turns.columns = {idColumn(),
                     ownerColumn(),
                     col(QStringLiteral("session_id"), T::Uuid, true),
                     col(QStringLiteral("from_lang"), T::Text, true),
                     col(QStringLiteral("to_lang"), T::Text, true),
                     withDefault(col(QStringLiteral("heard"), T::Text, true), QString()),
                     withDefault(col(QStringLiteral("translation"), T::Text, true), QString()),
                     withDefault(col(QStringLiteral("duration_s"), T::Real, true), 0),
                     col(QStringLiteral("voice_audio")),
                     createdAt()};
    turns.primaryKey = {QStringLiteral("id")};
    turns.ownerColumn = QStringLiteral("user_id");
    turns.access = TableAccess::OwnerRead;
    turns.ownedThrough = {QStringLiteral("session_id"), QStringLiteral("translate_sessions")};

    migration.tables = {sessions, turns};
    migration.extraSql = {
        QStringLiteral("CREATE INDEX translate_sessions_user_updated ON translate_sessions (user_id, updated_at DESC)"),
        QStringLiteral("CREATE INDEX translate_turns_session ON translate_turns (session_id, created_at)"),
        QStringLiteral("INSERT INTO storage_buckets (id, public, owner_rule) VALUES ('translate-audio', 0, 'first_segment')"),
    };
    migration.registerHandlers = registerTranslateConversations;
    return migration;
}

} // namespace corvella::backend
