#include "features/chat/chat_conversation_thread.h"

#include "core/l10n/app_localizations.h"
#include "core/providers/platform_providers.h"
#include "domain/chat/models/chat_session.h"
#include "domain/chat/models/suggested_prompt.h"
#include "domain/chat/state/chat_sessions_notifier.h"
#include "features/chat/chat_time_format.h"
#include "features/chat/chat_views.h"
#include "providers/provider_scope.h"
#include "router/router.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QVariantMap>

namespace corvella {

QList<QVariantMap> conversationRowMaps(const QVariantList &rows)
{
    QList<QVariantMap> maps;
    maps.reserve(rows.size());
    for (const QVariant &row : rows)
        maps.append(row.toMap());
    return maps;
}

QVariantList conversationThreadRows(const QList<ChatMessage> &merged, const std::optional<QString> &failedId)
{
    // Each message gives one row in the same order, so an index into the rows is also an index
    // into merged.
    QVariantList rows;
    for (int i = 0; i < merged.size(); ++i) {
        const ChatMessage &message = merged.at(i);
        QVariantMap row = chatMessageForView(message);
        // Without a failedId this is false for every row.
        row.insert(QStringLiteral("notSent"), failedId && *failedId == message.id);
        row.insert(QStringLiteral("failedAnswer"), message.role == QLatin1String("assistant") && message.isFailedAnswer());
        row.insert(QStringLiteral("showTimestamp"), chatShouldShowTimestamp(merged, i));
        rows.append(row);
    }
    return rows;
}

QList<ChatMessage> conversationShownMessages(QList<ChatMessage> stored, bool isDocument)
{
    // Only a leading user message is dropped; a document thread that opens with an assistant
    // message is kept whole.
    if (isDocument && !stored.isEmpty() && stored.constFirst().role == QLatin1String("user"))
        stored.removeFirst();
    return stored;
}

QList<ChatMessage> withoutDocumentInstruction(QList<ChatMessage> merged, const QList<ChatMessage> &stored, bool isDocument)
{
    // A shorter shown list proves that stored has a first message, so constFirst() is valid here.
    // Comparing ids spares a merge that does not start with the instruction: stored u1, a1 with
    // merged u1, a1, u2 gives a1, u2, while merged a1, u2 stays as it is.
    if (conversationShownMessages(stored, isDocument).size() < stored.size() && !merged.isEmpty()
        && merged.constFirst().id == stored.constFirst().id)
        merged.removeFirst();
    return merged;
}

std::optional<QString> conversationQuestionBefore(const QVariantList &rows, int index)
{
    // The row at index is not looked at itself, and an index past the end starts from the last
    // row. With user, assistant, user, assistant and index 3 the search starts at row 2 and
    // returns its content; index 0 finds nothing.
    for (int at = std::min(index, int(rows.size())) - 1; at >= 0; --at) {
        const QVariantMap row = rows.at(at).toMap();
        if (row.value(QStringLiteral("role")).toString() == QLatin1String("user"))
            return row.value(QStringLiteral("content")).toString();
    }
    return std::nullopt;
}

QString todoProposalStatusName(TodoProposalStatus status)
{
    switch (status) {
    case TodoProposalStatus::pending: return QStringLiteral("pending");
    case TodoProposalStatus::saving: return QStringLiteral("saving");
    case TodoProposalStatus::added: return QStringLiteral("added");
    case TodoProposalStatus::error: return QStringLiteral("error");
    }
    // Reached only by a value outside the enumerators.
    return QStringLiteral("pending");
}

QVariantList proposedTodoMaps(const QList<ProposedTodo> &todos)
{
    QVariantList maps;
    for (const ProposedTodo &todo : todos) {
        // A missing owner or date becomes an empty string, so all three keys are present in each
        // map.
        maps.append(QVariantMap{{QStringLiteral("text"), todo.text},
                                {QStringLiteral("owner"), todo.owner.value_or(QString())},
                                {QStringLiteral("dueDate"), todo.dueDate.value_or(QString())}});
    }
    return maps;
}

QVariantList conversationPromptMaps(bool selected)
{
    QVariantList maps;
    for (const SuggestedPrompt &prompt : selected ? selectionPrompts() : libraryPrompts()) {
        maps.append(QVariantMap{{QStringLiteral("icon"), prompt.icon},
                                {QStringLiteral("label"), prompt.label},
                                {QStringLiteral("prompt"), prompt.prompt}});
    }
    return maps;
}

std::optional<QString> todaysConversationForPrompt(ProviderScope &scope, const QString &label)
{
    // The list is read only when its provider exists already; without it, or while it has no
    // value, the search runs over an empty list.
    const QList<ChatSession> sessions = scope.exists(chatSessionsProvider)
        ? scope.read(chatSessionsProvider).state().value.value_or(QList<ChatSession>())
        : QList<ChatSession>();
    const std::optional<ChatSession> found = findTodaysAskSession(sessions, label);
    return found ? std::optional(found->id) : std::nullopt;
}

QString conversationSubtitle(const QString &scope, qint64 noteCount)
{
    if (scope != QLatin1String("selected"))
        return l10nText(QStringLiteral("All notes"), QStringLiteral("မှတ်စုအားလုံး"));
    if (noteCount < 1)
        return l10nText(QStringLiteral("Selected notes"), QStringLiteral("ရွေးထားသော မှတ်စုများ"));
    if (noteCount == 1)
        return l10nText(QStringLiteral("1 note"), QStringLiteral("မှတ်စု 1 ခု"), "conversation subtitle");
    const QString n = QString::number(noteCount);
    return l10nText(n + QStringLiteral(" notes"), QStringLiteral("မှတ်စု ") + n + QStringLiteral(" ခု"), "conversation subtitle");
}

void leaveConversation(Router &router)
{
    if (router.canPop())
        router.pop();
    else
        router.go(QStringLiteral("/chat"));
}

double windowWidthOf(const QQuickItem *item)
{
    return item && item->window() ? item->window()->width() : 0;
}

void logConversationEvent(ProviderScope *scope, const QString &name, const QVariantMap &properties)
{
    if (scope)
        QCoro::connect(scope->read(analyticsClientProvider).logEvent(name, properties), scope, [] { });
}

void replaceTopRoute(Router &router, const QString &location, const QVariant &extra)
{
    // With a page beneath, the top one is popped before the push, as popping afterwards would
    // remove the new page.
    if (!router.canPop()) {
        router.go(location, extra);
        return;
    }
    router.pop();
    router.push(location, extra);
}

} // namespace corvella
