#include "core/write_transaction.h"
#include "functions/chat_answer.h"
#include "functions/function_service.h"
#include "functions/request_shape.h"
#include "functions/server_functions.h"
#include "rest/row_writer.h"
#include "speech/job_notes.h"
#include "speech/text_rules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>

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

const QString kStoredFailure = QStringLiteral("I was unable to generate a response. Please try again.");

// The notes a conversation answers from: every note of the caller for the scope "all" (or when the question
// asks for the whole library), else the notes linked to the conversation.
QList<ChatAnswerNote> notesInScope(BackendContext &context, const QString &userId, const QString &sessionId, bool all)
{
    const QString columns = QStringLiteral("n.id, n.title, COALESCE(NULLIF(TRIM(n.refined_text), ''), n.original_text)");
    QSqlQuery rows = all
        ? context.db.exec(QStringLiteral("SELECT %1 FROM notes n WHERE n.user_id = ? ORDER BY n.created_at").arg(columns), {userId})
        : context.db.exec(QStringLiteral("SELECT %1 FROM chat_session_notes l JOIN notes n ON n.id = l.note_id "
                                         "WHERE l.session_id = ? AND n.user_id = ? ORDER BY l.created_at").arg(columns),
                          {sessionId, userId});
    QList<ChatAnswerNote> notes;
    while (rows.next())
        notes.append({rows.value(0).toString(), rows.value(1).toString(), rows.value(2).toString()});
    return notes;
}

// Stores the question and the answer as the conversation's newest messages and moves its count and time on,
// before anything is streamed, so that a connection lost during the answer still leaves the exchange stored.
void storeExchange(BackendContext &context, const QString &userId, qint64 sessionRowid, const QString &sessionId,
                   const QString &question, const QString &answer, const QJsonArray &noteSources)
{
    RowWriter writer(&context);
    const QString askedAt = context.clock.timestamp();
    writer.insertRow(QStringLiteral("chat_messages"), QJsonObject{{"user_id", userId}, {"session_id", sessionId}, {"role", "user"},
                                                                  {"content", question}, {"created_at", askedAt}});
    const QString answeredAt = context.clock.timestamp();
    writer.insertRow(QStringLiteral("chat_messages"),
                     QJsonObject{{"user_id", userId}, {"session_id", sessionId}, {"role", "assistant"}, {"content", answer},
                                 {"sources", QJsonArray()}, {"images", QJsonArray()}, {"note_sources", noteSources},
                                 {"created_at", answeredAt}});
    const QJsonObject session = writer.readRow(QStringLiteral("chat_sessions"), sessionRowid);
    writer.updateRow(QStringLiteral("chat_sessions"), sessionRowid,
                     QJsonObject{{"message_count", session.value(QStringLiteral("message_count")).toInt() + 2},
                                 {"last_message_at", answeredAt}});
}

// Answers a question from the caller's own notes of the conversation's scope (see chatAnswerFromNotes). Web
// and image results are stored empty: the stand-in has no internet. With no note in scope it stores and
// sends the backend's failure text.
void chatMessages(FunctionCall &call)
{
    if (!acceptBody(call, {{"sessionId"}, {"message", T::Text, true, maxMessageChars}, {"enabledTools", T::List, false},
                           {"burmeseOnly", T::Bool, false},
                           {"scopeOverride", T::Text, false}, {"capabilities", T::List}}))
        return;
    BackendContext &context = *call.context;
    const QString sessionId = call.body.value("sessionId").toString().toLower();
    QSqlQuery session = context.db.exec(QStringLiteral("SELECT rowid, scope FROM chat_sessions WHERE id = ? AND user_id = ?"),
                                        {sessionId, call.caller.userId});
    if (!isUuidText(sessionId) || !session.next()) {
        replyError(call, 404, QStringLiteral("Session not found"));
        return;
    }
    const qint64 sessionRowid = session.value(0).toLongLong();
    const bool all = session.value(1).toString() == QLatin1String("all")
        || call.body.value("scopeOverride").toString() == QLatin1String("all");
    const QString question = call.body.value("message").toString();
    const QList<ChatAnswerNote> notes = notesInScope(context, call.caller.userId, sessionId, all);
    ChatAnswer answer;
    if (notes.isEmpty())
        answer.markdown = kStoredFailure;
    else
        answer = chatAnswerFromNotes(notes, question, call.body.value("burmeseOnly").toBool(false));
    storeExchange(context, call.caller.userId, sessionRowid, sessionId, question, answer.markdown, answer.noteSources);
    const QJsonObject trailer{{"followUps", QJsonArray::fromStringList(answer.followUps)},
                              {"noteSources", answer.noteSources},
                              {"proposedTodos", answer.proposedTodos}};
    const QByteArray body = answer.markdown.toUtf8() + "##SOURCES_JSON##" + QJsonDocument(trailer).toJson(QJsonDocument::Compact);
    replyStream(call, bytePieces(body), pieceIntervalMs);
}

// A refined note of the caller's: the answer rewritten by the "refine" rules, under the given title (the
// app's default title when blank), the answer itself kept as the original text.
void chatSaveNote(FunctionCall &call)
{
    if (!acceptBody(call, {{"title"}, {"content"}, {"refine", T::Bool}}))
        return;
    const QString content = call.body.value("content").toString();
    if (content.trimmed().isEmpty()) {
        replyError(call, 400, QStringLiteral("content is empty"));
        return;
    }
    QString title = call.body.value("title").toString().trimmed();
    if (title.isEmpty())
        title = QStringLiteral("Chat Note");
    const RefinedText refined = refineText(content, QStringLiteral("NONE"));
    try {
        RowWriter writer(call.context);
        WriteTransaction transaction(call.context);
        const QJsonObject note = writer.insertRow(QStringLiteral("notes"), QJsonObject{
            {"user_id", call.caller.userId}, {"title", title}, {"original_text", content},
            {"refined_text", refined.text}, {"language", "NONE"}});
        transaction.commit();
        replyJson(call, 200, QJsonObject{{"note", note}});
    } catch (const ApiError &failure) {
        replyError(call, 500, failure.message);
    } catch (const SqlError &) {
        replyError(call, 500, QStringLiteral("the note could not be made"));
    }
}

} // namespace

void registerAssistantFunctions(BackendContext &context)
{
    context.functions->add(QStringLiteral("chat-messages"), chatMessages, true);
    context.functions->add(QStringLiteral("chat-save-note"), chatSaveNote, true);
    registerDocumentFunction(context);
}

} // namespace corvella::backend
