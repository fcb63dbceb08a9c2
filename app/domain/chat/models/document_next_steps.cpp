/*
 * Answers questions about a generated document from its request, its text and the stored chat
 * messages, keeping no state between calls. The kind checks look at the action key first and then
 * at the style name or title. docActionPrompt finds the instruction that canRewriteDoc takes as an
 * argument to decide whether an action's document can be written again.
 */
#include "domain/chat/models/document_next_steps.h"

#include <QRegularExpression>

#include <algorithm>

namespace corvella {

namespace {

constexpr int kMaxDocTodos = 25;
constexpr int kMaxDocTodoLength = 200;

QString docKindName(const ChatDocumentArgs &request)
{
    // An empty style name counts like a missing one, so the title is used in both cases.
    QString name = request.styleName.value_or(QString());
    if (name.isEmpty())
        name = request.title.value_or(QString());
    return name.toLower();
}

bool containsAny(const QString &text, std::initializer_list<const char *> words)
{
    return std::any_of(words.begin(), words.end(), [&text](const char *word) { return text.contains(QLatin1String(word)); });
}

} // namespace

bool docIsTaskList(const ChatDocumentArgs &request)
{
    const QString key = request.actionKey.value_or(QString());
    if (key == QLatin1String("generate-tasks") || containsAny(key, {"task", "todo"}))
        return true;
    return containsAny(docKindName(request), {"task", "checklist", "to-do"});
}

bool docIsShareable(const ChatDocumentArgs &request)
{
    const QString key = request.actionKey.value_or(QString());
    if (key == QLatin1String("follow-up-email") || containsAny(key, {"email", "message"}))
        return true;
    return containsAny(docKindName(request), {"email", "message", "memo", "letter", "post", "friend"});
}

QList<ProposedTodo> todosFromDocument(const QString &content)
{
    // A number needs white space after it, so "3.5 million" is no item, while "- [x] Call" gives
    // "Call".
    static const QRegularExpression item(QStringLiteral(R"(^\s*(?:[-*•]\s*(?:\[[ xX]\]\s*)?|\d+[.)]\s+)(.+)$)"));
    static const QRegularExpression bold(QStringLiteral(R"(\*\*([^*]{1,40})\*\*)"));
    static const QRegularExpression blanks(QStringLiteral(R"(\s+)"));
    QList<ProposedTodo> todos;
    for (const QString &line : content.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch matched = item.match(line);
        if (!matched.hasMatch())
            continue;
        const QString text = matched.captured(1).trimmed();
        // The length is taken before the asterisks go, so they count towards the 200.
        if (text.isEmpty() || text.size() > kMaxDocTodoLength)
            continue;
        ProposedTodo todo;
        const QRegularExpressionMatch owner = bold.match(text);
        if (owner.hasMatch() && !owner.captured(1).trimmed().isEmpty())
            todo.owner = owner.captured(1).trimmed();
        // The owner's name stays in the text: an item with a bold Ana followed by ": send the
        // plan" gives owner "Ana" and text "Ana: send the plan".
        todo.text = QString(text).remove(QStringLiteral("**")).replace(blanks, QStringLiteral(" ")).trimmed();
        todos.append(todo);
        if (todos.size() == kMaxDocTodos)
            break;
    }
    return todos;
}

QString docAnalyticsKey(const ChatDocumentArgs &request)
{
    if (request.actionKey && !request.actionKey->isEmpty())
        return *request.actionKey;
    return request.styleName.value_or(QString());
}

std::optional<QString> docActionPrompt(const ChatDocumentArgs &request, const QString &sessionId,
                                       const QList<ChatMessage> &stored)
{
    if (request.actionPrompt && !request.actionPrompt->trimmed().isEmpty())
        return request.actionPrompt;
    if (!request.actionKey || sessionId.isEmpty() || stored.isEmpty())
        return std::nullopt;
    const ChatMessage &first = stored.constFirst();
    // The first message stands for the instruction only if a user wrote it in this very session;
    // otherwise the rewrite would start from some other text.
    if (first.role != QLatin1String("user") || first.sessionId != sessionId || first.content.trimmed().isEmpty())
        return std::nullopt;
    return first.content.trimmed();
}

bool canRewriteDoc(const ChatDocumentArgs &request, const QString &sessionId, const std::optional<QString> &instruction)
{
    if (sessionId.isEmpty())
        return false;
    return request.styleId.has_value() || (request.actionKey.has_value() && instruction.has_value());
}

bool rewriteLosesQuestions(const QString &sessionId, const QList<ChatMessage> &stored)
{
    const auto count = std::count_if(stored.cbegin(), stored.cend(),
                                     [&sessionId](const ChatMessage &message) { return message.sessionId == sessionId; });
    // Two stored messages are the instruction and the draft; from a third on, something asked
    // later is there to lose.
    return count > 2;
}

} // namespace corvella
