#include "schema/subsystems.h"

namespace corvella::backend {

// The assistant's conversations and the notes each is about. A conversation belongs to its user; its links to
// notes belong to the user through the conversation, so nobody can hang a link on someone else's conversation,
// and a link never names another user's note.
Migration chatLinksMigration()
{
    using T = ColumnType;
    Migration migration;
    migration.version = 7;
    migration.name = QStringLiteral("chat_links");

    TableSpec sessions;
    sessions.name = QStringLiteral("chat_sessions");
    sessions.columns = {idColumn(),
                        ownerColumn(),
                        col(QStringLiteral("title")),
                        withDefault(col(QStringLiteral("scope"), T::Text, true), QStringLiteral("all")),
                        withDefault(col(QStringLiteral("message_count"), T::Integer, true), 0),
                        withDefault(col(QStringLiteral("kind"), T::Text, true), QStringLiteral("chat")),
                        col(QStringLiteral("style_id")),
                        col(QStringLiteral("style_name")),
                        col(QStringLiteral("action_key")),
                        col(QStringLiteral("practice"), T::Json),
                        col(QStringLiteral("summary")),
                        createdAt(),
                        createdAt(QStringLiteral("last_message_at"))};
    sessions.primaryKey = {QStringLiteral("id")};
    sessions.ownerColumn = QStringLiteral("user_id");
    sessions.children = {{QStringLiteral("chat_session_notes"), QStringLiteral("session_id"), QStringLiteral("id")}};

    TableSpec links;
    links.name = QStringLiteral("chat_session_notes");
    links.columns = {idColumn(),
                     ownerColumn(),
                     col(QStringLiteral("session_id"), T::Uuid, true),
                     referenceTo(QStringLiteral("notes"), col(QStringLiteral("note_id"), T::Uuid, true)),
                     createdAt()};
    links.primaryKey = {QStringLiteral("id")};
    links.uniqueKeys = {{QStringLiteral("session_id"), QStringLiteral("note_id")}};
    links.ownerColumn = QStringLiteral("user_id");
    links.ownedThrough = {QStringLiteral("session_id"), QStringLiteral("chat_sessions")};

    migration.tables = {sessions, links};
    migration.extraSql = {
        QStringLiteral("CREATE INDEX chat_sessions_user_last ON chat_sessions (user_id, last_message_at DESC)"),
        QStringLiteral("CREATE INDEX chat_session_notes_note ON chat_session_notes (note_id)"),
    };
    return migration;
}

} // namespace corvella::backend
