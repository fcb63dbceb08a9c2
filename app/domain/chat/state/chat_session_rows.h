#pragma once

#include "domain/chat/models/chat_session.h"

#include <QJsonArray>
#include <QList>

namespace corvella {

// The chats among rows of chat_sessions fetched with their linked notes' titles
// ("chat_session_notes(notes(title))"): each link whose note is there names it (a blank title is
// "Untitled"), giving "note_count", "note_names" and "first_note_name"; documents are left out. Throws
// JsonFormatException for a row that is not a session.
QList<ChatSession> parseChatSessionRows(const QJsonArray &rows);

} // namespace corvella
