#pragma once

// What the conversation screen's thread shows, decided apart from the screen's state: its rows, the prompts of
// its empty state and the conversation a prompt already started today.

#include "domain/chat/models/chat_message.h"
#include "domain/chat/models/proposed_todo.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

class QQuickItem;

namespace corvella {

class ProviderScope;
class Router;

// The rows as the view reads them: each message with notSent (the failed question), failedAnswer and
// showTimestamp (a time above it).
QVariantList conversationThreadRows(const QList<ChatMessage> &merged, const std::optional<QString> &failedId);
// The same rows as maps, for a KeyedRowsModel.
QList<QVariantMap> conversationRowMaps(const QVariantList &rows);
// The stored messages the thread shows: a document conversation leaves out its first question, the
// instruction that made the document.
QList<ChatMessage> conversationShownMessages(QList<ChatMessage> stored, bool isDocument);
// The same for the stored thread merged with the local messages: the instruction goes when the merge kept it
// (while an exchange is handed over, the merge lists only what the thread held when the question was asked).
QList<ChatMessage> withoutDocumentInstruction(QList<ChatMessage> merged, const QList<ChatMessage> &stored, bool isDocument);
// "Ask again": the nearest question before the row at index, none when there is none.
std::optional<QString> conversationQuestionBefore(const QVariantList &rows, int index);
QString todoProposalStatusName(TodoProposalStatus status);
// Maps of text, owner and dueDate.
QVariantList proposedTodoMaps(const QList<ProposedTodo> &todos);
// The prompts of the empty state and the suggestions sheet, as maps of icon, label and prompt: the eight for
// chosen notes when the conversation is over a selection, else the library's.
QVariantList conversationPromptMaps(bool selected);
// Today's whole-library conversation titled with the prompt's label, from the cached list as it stands.
std::optional<QString> todaysConversationForPrompt(ProviderScope &scope, const QString &label);
// The header's line under the title: "All notes", or for chosen notes "Selected notes" (none counted),
// "1 note" or "N notes".
QString conversationSubtitle(const QString &scope, qint64 noteCount);
// Back from the conversation: the page before it, else the chat list.
void leaveConversation(Router &router);
// The width of the item's window, 0 without one.
double windowWidthOf(const QQuickItem *item);
// Records an analytics event without waiting for it.
void logConversationEvent(ProviderScope *scope, const QString &name, const QVariantMap &properties = {});
// Puts the location in place of the page on top (the only page: the location alone).
void replaceTopRoute(Router &router, const QString &location, const QVariant &extra = {});

} // namespace corvella
