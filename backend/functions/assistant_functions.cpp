#include "functions/function_service.h"
#include "functions/request_shape.h"
#include "functions/server_functions.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace corvella::backend {
namespace {

using T = KeyShape::Type;

// Streamed answers go out in small byte pieces, so that characters of more than one byte are split across
// pieces as they are on a real network.
constexpr int pieceBytes = 5;
constexpr int pieceIntervalMs = 10;
// The longest question taken. The answer repeats it and streams slowly, so an unbounded one would tie a
// connection up for hours.
constexpr int maxMessageChars = 20'000;

QList<QByteArray> bytePieces(const QByteArray &bytes)
{
    QList<QByteArray> pieces;
    for (qsizetype at = 0; at < bytes.size(); at += pieceBytes)
        pieces.append(bytes.mid(at, pieceBytes));
    return pieces;
}

void chatMessages(FunctionCall &call)
{
    if (!acceptBody(call, {{"sessionId"}, {"message", T::Text, true, maxMessageChars}, {"enabledTools", T::List, false},
                           {"burmeseOnly", T::Bool, false},
                           {"scopeOverride", T::Text, false}, {"capabilities", T::List}}))
        return;
    const bool burmese = call.body.value("burmeseOnly").toBool(false);
    const QString answer = burmese ? QStringLiteral("မေးခွန်း: %1\n\nကိုက်ညီသော မှတ်စု မရှိသေးပါ။")
                                   : QStringLiteral("You asked: %1\n\nNo notes matched this question yet.");
    const QJsonObject trailer{{"followUps", QJsonArray()}, {"noteSources", QJsonArray()}, {"proposedTodos", QJsonArray()}};
    const QByteArray body = answer.arg(call.body.value("message").toString()).toUtf8() + "##SOURCES_JSON##"
        + QJsonDocument(trailer).toJson(QJsonDocument::Compact);
    replyStream(call, bytePieces(body), pieceIntervalMs);
}

void chatSaveNote(FunctionCall &call)
{
    if (!acceptBody(call, {{"title"}, {"content"}, {"refine", T::Bool}}))
        return;
    const QString title = call.body.value("title").toString();
    replyJson(call, 200, QJsonObject{{"noteId", stableId({call.caller.userId, title, call.body.value("content").toString()})},
                                     {"title", title}});
}

QString documentText(const QJsonObject &body)
{
    return QStringLiteral("# %1\n\nA %2 document drawn from the note.\n\nမှတ်စုမှ ထုတ်ထားသော စာတမ်း။\n")
        .arg(body.value("actionLabel").toString(), body.value("language").toString());
}

void generateDocument(FunctionCall &call)
{
    if (!acceptBody(call, {{"noteId"}, {"styleId", T::Text, false}, {"actionKey", T::Text, false},
                           {"actionPrompt", T::Text, false}, {"actionLabel"}, {"language"},
                           {"sessionId", T::Text, false}, {"stream", T::Bool, false}}))
        return;
    const QJsonObject &body = call.body;
    if (body.value("stream").toBool(false)) {
        const QString sessionId = stableId({call.caller.userId, body.value("noteId").toString(), body.value("actionLabel").toString()});
        replyStream(call, bytePieces(documentText(body).toUtf8()), pieceIntervalMs, {{"x-session-id", sessionId.toUtf8()}});
        return;
    }
    if (!body.contains("sessionId")) {
        replyError(call, 400, QStringLiteral("sessionId is required"));
        return;
    }
    QJsonObject reply{{"sessionId", body.value("sessionId")}, {"content", documentText(body)}};
    for (const char *key : {"styleId", "actionKey"}) {
        if (body.contains(QLatin1String(key)))
            reply.insert(QLatin1String(key), body.value(QLatin1String(key)));
    }
    if (body.contains("styleId"))
        reply.insert("styleName", QStringLiteral("Style ") + body.value("styleId").toString());
    replyJson(call, 200, reply);
}

} // namespace

void registerAssistantFunctions(BackendContext &context)
{
    context.functions->add(QStringLiteral("chat-messages"), chatMessages, true);
    context.functions->add(QStringLiteral("chat-save-note"), chatSaveNote, true);
    context.functions->add(QStringLiteral("generate-document"), generateDocument, true);
}

} // namespace corvella::backend
