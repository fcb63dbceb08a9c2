#pragma once

// What the Ask AI tab decides from its lists and counts, apart from its views.

#include "domain/chat/models/chat_session.h"

#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace corvella {

// Whether the user has notes: known from the backend's count, else from a loaded notes list, else unknown.
enum class ChatHasNotes { unknown, yes, no };
ChatHasNotes chatHasNotes(std::optional<qint64> noteCount, std::optional<int> loadedNotes);

// What the tab's body shows in its full form.
enum class ChatHomeBody { skeleton, error, empty, list };
// An empty list shows the skeleton while pages may still bring conversations (a first page of documents only)
// or while it is unknown whether there are notes; the empty screen comes only once no page remains.
ChatHomeBody chatHomeBody(bool loading, bool failed, int loadedSessions, bool hasMore, ChatHasNotes hasNotes);
// The tap-mode composer: with notes, or while that is unknown, beside conversations.
bool chatHomeShowsComposer(ChatHasNotes hasNotes, int loadedSessions);
// Another page is asked for at once while fewer than 8 conversations are loaded and more may exist.
bool chatHomePagesEarly(int loadedSessions, bool hasMore);

// The line under "Ask AI": by the number of notes.
QString chatHomeHeaderLine(std::optional<qint64> noteCount);
// "All notes"; for chosen notes the first one's name ("Budget +2" with three), else "Selected notes".
QString chatSessionScopeLabel(const ChatSession &session);
// The card's title: the trimmed title, or "New conversation".
QString chatSessionCardTitle(const ChatSession &session);

} // namespace corvella
