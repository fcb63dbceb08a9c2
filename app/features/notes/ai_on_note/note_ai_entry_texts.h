#pragma once

// How one of the assistant's entries about a note reads in the "AI on this note" list: its kind (a practice
// set, a draft or a chat), its title, and a subtitle with the time of its last message.

#include "core/models/timestamp.h"
#include "domain/chat/models/chat_session.h"

#include <QString>

#include <optional>

namespace corvella {

// A practice set as the list reads it: flashcards or a quiz, and how many cards or questions it has.
struct PracticeSetSummary
{
    bool quiz = false;
    int count = 0;
};
// The entry's practice set; none when it carries none or the stored one could not be read.
std::optional<PracticeSetSummary> practiceSetOf(const ChatSession &session);

enum class AiEntryKind { practise, draft, chat };
AiEntryKind aiEntryKind(const ChatSession &session);
// "Practise", "Draft" or "Chat" in the app's language.
QString aiEntryKindLabel(AiEntryKind kind);

QString aiEntryTitle(const ChatSession &session);
// "Created " and the time for a draft; otherwise the message count, " · " and the time.
QString aiEntrySubtitle(const ChatSession &session, const QDateTime &now);
// "just now", minutes, hours or days ago; a week or more back, the month and day ("3/3").
QString aiTimeAgo(const Timestamp &time, const QDateTime &now);

} // namespace corvella
