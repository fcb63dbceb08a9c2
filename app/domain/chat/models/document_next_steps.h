#pragma once

// What a draft written from a note is, judged from the request it was written for, and what can be taken
// from it: the to-dos of its list items, the instruction it was written from, whether it can be written again,
// and whether writing it again would lose questions asked under it.

#include "domain/chat/models/chat_document_args.h"
#include "domain/chat/models/chat_message.h"
#include "domain/chat/models/proposed_todo.h"

#include <QList>
#include <QString>

#include <optional>

namespace corvella {

// A list of tasks: the action key is "generate-tasks" or holds "task" or "todo", or the style name (else the
// title), in lower case, holds "task", "checklist" or "to-do".
bool docIsTaskList(const ChatDocumentArgs &request);
// A message to send: the action key is "follow-up-email" or holds "email" or "message", or the name holds
// "email", "message", "memo", "letter", "post" or "friend".
bool docIsShareable(const ChatDocumentArgs &request);

// The bulleted, checked or numbered lines of the draft as to-dos, in order, at most 25: each line's item
// without its asterisks and with its white space collapsed, its owner the first bold span of 1 to 40
// characters; items longer than 200 UTF-16 units are left out.
QList<ProposedTodo> todosFromDocument(const QString &content);

// The action key, else the style name, else nothing: the draft's name in analytics.
QString docAnalyticsKey(const ChatDocumentArgs &request);
// The instruction the draft was written from: the request's own, else, for an action's draft reopened from
// its session, the stored first question of that session; none otherwise.
std::optional<QString> docActionPrompt(const ChatDocumentArgs &request, const QString &sessionId,
                                       const QList<ChatMessage> &stored);
// Written again (Regenerate, Translate): a session exists, and the draft has a style, or an action with a
// known instruction.
bool canRewriteDoc(const ChatDocumentArgs &request, const QString &sessionId, const std::optional<QString> &instruction);
// Writing it again removes the questions asked under it: more than the instruction and the draft stored.
bool rewriteLosesQuestions(const QString &sessionId, const QList<ChatMessage> &stored);

} // namespace corvella
