#pragma once

// The assistant's small shared values. The last five are app-wide holders that its screens do not read (the
// conversation screens keep their own tools, session and stream in their send controller); signing out
// disposes them by name with the list of chats, so the next user starts fresh.

#include "domain/chat/models/chat_message.h"
#include "domain/chat/state/chat_value_holder.h"
#include "providers/provider.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace corvella {

// Sent with every question while on; toggled by the tools row.
extern const Provider<ChatValueHolder<bool>> burmeseOnlyProvider;
// A question a screen hands to the new conversation it opens; the conversation screen takes and clears it.
extern const Provider<ChatValueHolder<std::optional<QString>>> pendingFirstPromptProvider;

extern const Provider<ChatValueHolder<QSet<QString>>> enabledToolsProvider;
extern const Provider<ChatValueHolder<std::optional<QString>>> activeChatSessionProvider;
extern const Provider<ChatValueHolder<QList<ChatMessage>>> chatMessagesProvider;
extern const Provider<ChatValueHolder<QString>> chatStreamingProvider;
extern const Provider<ChatValueHolder<bool>> chatLoadingProvider;

} // namespace corvella
