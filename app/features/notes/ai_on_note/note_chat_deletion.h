#pragma once

#include <QString>

#include <QCoroTask>

namespace corvella {

class BackendClient;

// Deletes one of the user's chats about a note: its messages, then its links to notes, then the chat itself,
// each step awaited before the next. A failing step throws and leaves the steps before it done. The backend
// answers only for the caller's own chats: another user's chat id deletes nothing.
QCoro::Task<> deleteNoteChat(BackendClient &client, QString sessionId);

} // namespace corvella
