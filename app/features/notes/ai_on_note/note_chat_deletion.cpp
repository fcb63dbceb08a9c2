/*
 * Deletes a chat's rows from three tables, one awaited request per table, in the order of the
 * list.
 */
#include "features/notes/ai_on_note/note_chat_deletion.h"

#include "backend_client/backend_client.h"

namespace corvella {

QCoro::Task<> deleteNoteChat(BackendClient &client, QString sessionId)
{
    QPointer<BackendClient> guarded(&client);
    const QList<QPair<QString, QString>> steps{{QStringLiteral("chat_messages"), QStringLiteral("session_id")},
                                               {QStringLiteral("chat_session_notes"), QStringLiteral("session_id")},
                                               {QStringLiteral("chat_sessions"), QStringLiteral("id")}};
    for (const auto &[table, column] : steps) {
        // Checked before each request because the client may be destroyed during an await; the
        // remaining deletes are then skipped without an error.
        if (!guarded)
            co_return;
        PostgrestQuery query = guarded->from(table);
        query.remove().eq(column, sessionId);
        auto sending = query.execute();
        co_await std::move(sending);
    }
}

} // namespace corvella
