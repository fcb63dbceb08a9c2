#include "schema/subsystems.h"

namespace corvella::backend {

// The messages of the assistant's conversations, and the record of which suggestions a user saw and tapped on
// a note. A message belongs to its user through its conversation, so nobody can add to or read someone else's
// conversation, and a delete by conversation id reaches only the caller's messages. Suggestion events are
// only ever written: each names the caller and one of the caller's notes.
Migration noteAiActivityMigration()
{
    using T = ColumnType;
    Migration migration;
    migration.version = 10;
    migration.name = QStringLiteral("note_ai_activity");

    TableSpec messages;
    messages.name = QStringLiteral("chat_messages");
    messages.columns = {idColumn(),
                        ownerColumn(),
                        col(QStringLiteral("session_id"), T::Uuid, true),
                        withDefault(col(QStringLiteral("role"), T::Text, true), QStringLiteral("user")),
                        withDefault(col(QStringLiteral("content"), T::Text, true), QString()),
                        col(QStringLiteral("sources"), T::Json),
                        createdAt()};
    messages.primaryKey = {QStringLiteral("id")};
    messages.ownerColumn = QStringLiteral("user_id");
    messages.ownedThrough = {QStringLiteral("session_id"), QStringLiteral("chat_sessions")};

    TableSpec events;
    events.name = QStringLiteral("note_suggestion_events");
    events.columns = {idColumn(),
                      ownerColumn(),
                      col(QStringLiteral("note_id"), T::Uuid, true),
                      col(QStringLiteral("key"), T::Text, true),
                      col(QStringLiteral("kind"), T::Text, true),
                      col(QStringLiteral("event"), T::Text, true),
                      col(QStringLiteral("surface"), T::Text, true),
                      col(QStringLiteral("position"), T::Integer, true),
                      col(QStringLiteral("fallback"), T::Boolean),
                      createdAt()};
    events.primaryKey = {QStringLiteral("id")};
    events.ownerColumn = QStringLiteral("user_id");
    events.access = TableAccess::OwnerInsert;
    events.ownedThrough = {QStringLiteral("note_id"), QStringLiteral("notes")};

    migration.tables = {messages, events};
    migration.extraSql = {
        QStringLiteral("CREATE INDEX chat_messages_session ON chat_messages (session_id, created_at)"),
        QStringLiteral("CREATE INDEX note_suggestion_events_note ON note_suggestion_events (note_id, created_at)"),
    };
    return migration;
}

} // namespace corvella::backend
