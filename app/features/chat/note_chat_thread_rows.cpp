/*
 * Turns chat messages and state flags into the values a view reads: one map per message, a phase
 * name, and plain maps for to-dos and prompts. The functions keep no state of their own. Messages
 * are tied to flags by id, so the draft id taken from the stored thread marks a row of the merged
 * list only where that list holds a message with the same id.
 */
#include "note_chat_thread_rows.h"

#include "chat_views.h"

namespace corvella {

std::optional<QString> noteChatDocumentMessageId(const QList<ChatMessage> &stored, bool documentMode)
{
    if (!documentMode)
        return std::nullopt;
    // The search stops at the first answer, so later answers to questions under the draft are
    // never taken for it: for question, answer A, question, answer B the result is A's id.
    for (const ChatMessage &message : stored) {
        if (message.role == QLatin1String("assistant"))
            return message.id;
    }
    return std::nullopt;
}

QVariantList noteChatRows(const QList<ChatMessage> &merged, const NoteChatRowFlags &flags)
{
    QVariantList rows;
    for (const ChatMessage &message : merged) {
        QVariantMap row = chatMessageForView(message);
        const bool answer = message.role == QLatin1String("assistant");
        // The optional is tested before it is read, so without a draft id no row is the document,
        // and then no row is dimmed and each one is shareable.
        const bool document = answer && flags.documentMessageId && *flags.documentMessageId == message.id;
        row.insert(QStringLiteral("notSent"), flags.failedQuestionId && *flags.failedQuestionId == message.id);
        row.insert(QStringLiteral("failedAnswer"), answer && message.isFailedAnswer());
        row.insert(QStringLiteral("isDocument"), document);
        row.insert(QStringLiteral("dimmed"), document && flags.rewriting);
        row.insert(QStringLiteral("rateable"), !message.isLocal());
        row.insert(QStringLiteral("shareable"), !document);
        rows.append(row);
    }
    return rows;
}

QString noteChatPhase(const NoteChatPhaseFacts &facts)
{
    // The order of the checks decides the phase. A draft error wins over a failed thread, but only
    // while there is no session and nothing is being sent.
    if (facts.documentMode && !facts.hasSession && !facts.sending && facts.hasDocumentError)
        return QStringLiteral("docError");
    if (facts.threadFailed)
        return QStringLiteral("error");
    // Sending or a visible draft counts as something to show: with no rows and sending true the
    // phase is "ready", not "loading" or "empty".
    const bool busy = facts.sending || facts.draftShows;
    if (!facts.threadLoaded && !facts.hasRows && !busy)
        return QStringLiteral("loading");
    if (!facts.hasRows && !busy)
        return QStringLiteral("empty");
    return QStringLiteral("ready");
}

std::optional<ChatMessage> noteChatMessageById(const QList<ChatMessage> &messages, const QString &id)
{
    for (const ChatMessage &message : messages) {
        if (message.id == id)
            return message;
    }
    return std::nullopt;
}

QString noteChatTodoStatusName(TodoProposalStatus status)
{
    switch (status) {
    case TodoProposalStatus::pending: return QStringLiteral("pending");
    case TodoProposalStatus::saving: return QStringLiteral("saving");
    case TodoProposalStatus::added: return QStringLiteral("added");
    case TodoProposalStatus::error: return QStringLiteral("error");
    }
    return QStringLiteral("pending");
}

QVariantList noteChatTodoMaps(const QList<ProposedTodo> &todos)
{
    QVariantList maps;
    // A missing owner or due date becomes an empty string, so the three keys are present in every
    // map.
    for (const ProposedTodo &todo : todos)
        maps.append(QVariantMap{{QStringLiteral("text"), todo.text},
                                {QStringLiteral("owner"), todo.owner.value_or(QString())},
                                {QStringLiteral("dueDate"), todo.dueDate.value_or(QString())}});
    return maps;
}

QVariantList noteChatPromptMaps(const QList<SuggestedPrompt> &prompts)
{
    QVariantList maps;
    for (const SuggestedPrompt &prompt : prompts)
        maps.append(QVariantMap{{QStringLiteral("icon"), prompt.icon},
                                {QStringLiteral("label"), prompt.label},
                                {QStringLiteral("prompt"), prompt.prompt}});
    return maps;
}

} // namespace corvella
