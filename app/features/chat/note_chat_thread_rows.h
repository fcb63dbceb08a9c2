#pragma once

// What the thread of the chat about one note shows, decided apart from the view: which stored messages, the
// draft message of document mode, the rows as the views read them, and the block that stands in for the list.

#include "domain/chat/models/chat_message.h"
#include "domain/chat/models/chat_session.h"
#include "domain/chat/models/proposed_todo.h"
#include "domain/chat/models/suggested_prompt.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

namespace corvella {

// The draft itself: in document mode, the first answer of the stored thread.
std::optional<QString> noteChatDocumentMessageId(const QList<ChatMessage> &stored, bool documentMode);

struct NoteChatRowFlags
{
    std::optional<QString> failedQuestionId;
    std::optional<QString> documentMessageId;
    // The draft is being written again: drawn dimmed with "Rewriting…".
    bool rewriting = false;
};

// One map per message (chatMessageForView) with notSent, failedAnswer, isDocument, dimmed, rateable (not a
// local copy) and shareable (not the draft, whose next steps share it).
QVariantList noteChatRows(const QList<ChatMessage> &merged, const NoteChatRowFlags &flags);

struct NoteChatPhaseFacts
{
    bool documentMode = false;
    bool hasSession = false;
    bool threadLoaded = true;
    bool threadFailed = false;
    bool sending = false;
    bool draftShows = false;
    bool hasDocumentError = false;
    bool hasRows = false;
};

// "docError" (the draft could not be written), "error" (the thread could not be read), "loading" (the
// placeholder), "empty" (the ways to start) or "ready" (the list).
QString noteChatPhase(const NoteChatPhaseFacts &facts);

std::optional<ChatMessage> noteChatMessageById(const QList<ChatMessage> &messages, const QString &id);
// "pending", "saving", "added" or "error".
QString noteChatTodoStatusName(TodoProposalStatus status);
// Maps of text, owner and dueDate.
QVariantList noteChatTodoMaps(const QList<ProposedTodo> &todos);
// Maps of icon, label and prompt.
QVariantList noteChatPromptMaps(const QList<SuggestedPrompt> &prompts);

} // namespace corvella
