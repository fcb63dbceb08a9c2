/*
 * Serves "generate-document", which drafts a document from one of the caller's notes. The handler
 * checks the body and the note's ownership, builds the draft by fixed rules, and then takes one of
 * two paths. With "stream" set it stores a new conversation and streams the draft; otherwise it
 * rewrites the draft of an existing conversation and answers with JSON. On both paths the database
 * work is committed before the reply starts.
 */
#include "core/write_transaction.h"
#include "functions/function_service.h"
#include "functions/request_shape.h"
#include "functions/sentence_rules.h"
#include "functions/server_functions.h"
#include "rest/row_writer.h"
#include "speech/job_notes.h"

#include <QJsonArray>
#include <QSqlQuery>

#include <initializer_list>

namespace corvella::backend {
namespace {

using T = KeyShape::Type;

// Drafts stream in small byte pieces, like answers, so that characters of several bytes are split on the way.
constexpr int draftPieceBytes = 5;
// A 500-byte draft makes 100 pieces of 5 bytes, so at this interval it takes about a second.
constexpr int draftPieceIntervalMs = 10;
constexpr int draftSentences = 3;

// Looks for substrings, not whole words, and minds the case: "post" is also found in "postpone".
// Labels are lower-cased by the callers for this reason, while keys are compared as sent.
bool draftHasAny(const QString &text, std::initializer_list<const char *> words)
{
    for (const char *word : words) {
        if (text.contains(QLatin1String(word)))
            return true;
    }
    return false;
}

// The request's kind, read as the app reads it: by its action key, else by its label.
bool draftIsTaskList(const QJsonObject &body)
{
    // A missing key reads as an empty string and matches nothing. Key and label are joined by
    // "or", so a label with "task" in it makes a task list even under a key that says something
    // else.
    const QString key = body.value("actionKey").toString();
    const QString label = body.value("actionLabel").toString().toLower();
    return key == QLatin1String("generate-tasks") || draftHasAny(key, {"task", "todo"})
        || draftHasAny(label, {"task", "checklist", "to-do"});
}

// Asked after draftIsTaskList has said no, so the label "Email my task list" gives check boxes and
// not a message.
bool draftIsMessage(const QJsonObject &body)
{
    const QString key = body.value("actionKey").toString();
    const QString label = body.value("actionLabel").toString().toLower();
    return key == QLatin1String("follow-up-email") || draftHasAny(key, {"email", "message"})
        || draftHasAny(label, {"email", "message", "memo", "letter", "post", "friend"});
}

// Takes the refined text unless it is null or blank, then the original; a note that is not found
// gives an empty string. The query does not look at the owner, so the caller must have checked
// that first.
QString noteTextOf(BackendContext &context, const QString &noteId)
{
    QSqlQuery found = context.db.exec(QStringLiteral("SELECT COALESCE(NULLIF(TRIM(refined_text), ''), original_text) "
                                                     "FROM notes WHERE id = ?"), {noteId});
    return found.next() ? found.value(0).toString() : QString();
}

// The draft by fixed rules: the label as heading; a task list is the note's imperative sentences as open
// check boxes; a message greets, gives the first sentences and closes; anything else is the first sentences.
// A language other than the note's own is marked with its code, as "refine" marks it.
QString draftText(const QJsonObject &body, const QString &noteText)
{
    const QStringList sentences = sentencesOf(noteText);
    QStringList lines{QStringLiteral("# ") + body.value("actionLabel").toString(), QString()};
    if (draftIsTaskList(body)) {
        // A note without imperative sentences leaves just the heading, as the trim below removes
        // the blank line after it.
        for (const QString &sentence : sentences) {
            if (isImperative(sentence))
                lines.append(QStringLiteral("- [ ] ") + withoutEndMark(sentence));
        }
    } else if (draftIsMessage(body)) {
        lines.append(QStringLiteral("Hi,"));
        lines.append(QString());
        lines.append(sentences.mid(0, draftSentences).join(QLatin1Char(' ')));
        lines.append(QString());
        lines.append(QStringLiteral("Best regards"));
    } else {
        lines.append(sentences.mid(0, draftSentences).join(QLatin1Char(' ')));
    }
    // Trimming and adding one line break gives the same ending whichever branch ran.
    QString text = lines.join(QLatin1Char('\n')).trimmed() + QLatin1Char('\n');
    const QString language = body.value("language").toString();
    // The two-argument arg() fills both places in one pass, so a "%1" inside the note's text stays
    // as it is. Language "de" gives "[de] # Summary" as the start of the draft.
    if (!language.isEmpty() && language != QLatin1String("ORIGINAL") && language != QLatin1String("NONE"))
        text = QStringLiteral("[%1] %2").arg(language, text);
    return text;
}

// Cuts by bytes without regard to characters; the last piece may be shorter. 12 bytes give pieces
// of 5, 5 and 2.
QList<QByteArray> draftPieces(const QByteArray &bytes)
{
    QList<QByteArray> pieces;
    for (qsizetype at = 0; at < bytes.size(); at += draftPieceBytes)
        pieces.append(bytes.mid(at, draftPieceBytes));
    return pieces;
}

// A new document conversation of the note: its row, its link, the instruction and the draft, in one
// transaction before anything streams.
void writeNewDraft(FunctionCall &call, const QString &noteId, const QString &draft)
{
    BackendContext &context = *call.context;
    const QJsonObject &body = call.body;
    const QString userId = call.caller.userId;
    const QString label = body.value("actionLabel").toString();
    QString instruction = body.value("actionPrompt").toString().trimmed();
    // The conversation needs a first user message, so a blank prompt is replaced by one made from
    // the label.
    if (instruction.isEmpty())
        instruction = QStringLiteral("Write ") + label;
    const QString styleId = body.value("styleId").toString();
    RowWriter writer(&context);
    WriteTransaction transaction(&context);
    // The session and the instruction share this time. The draft asks the clock again and is
    // inserted last, so rowDraft lookups ordered by created_at and then rowid find it even when
    // the times are equal.
    const QString now = context.clock.timestamp();
    // The session goes in first because the rows below need its id. Its message_count of 2 stands
    // for the instruction and the draft, and an empty style or absent action key is stored as
    // null.
    const QJsonObject session = writer.insertRow(QStringLiteral("chat_sessions"), QJsonObject{
        {"user_id", userId}, {"scope", "selected"}, {"kind", "document"}, {"title", label},
        {"style_id", styleId.isEmpty() ? QJsonValue() : QJsonValue(styleId)},
        {"style_name", styleId.isEmpty() ? QJsonValue() : styleNameOf(context, userId, styleId)},
        {"action_key", body.contains("actionKey") ? body.value("actionKey") : QJsonValue()},
        {"message_count", 2}, {"created_at", now}, {"last_message_at", now}});
    const QString sessionId = session.value(QStringLiteral("id")).toString();
    writer.insertRow(QStringLiteral("chat_session_notes"), QJsonObject{{"user_id", userId}, {"session_id", sessionId}, {"note_id", noteId}});
    writer.insertRow(QStringLiteral("chat_messages"), QJsonObject{{"user_id", userId}, {"session_id", sessionId}, {"role", "user"},
                                                                  {"content", instruction}, {"created_at", now}});
    writer.insertRow(QStringLiteral("chat_messages"), QJsonObject{{"user_id", userId}, {"session_id", sessionId}, {"role", "assistant"},
                                                                  {"content", draft}, {"sources", QJsonArray()}, {"images", QJsonArray()},
                                                                  {"note_sources", QJsonArray()}, {"created_at", context.clock.timestamp()}});
    transaction.commit();
    // The body is plain text, so the new conversation's id travels in a header. A client that
    // drops the stream can still find the whole draft stored.
    replyStream(call, draftPieces(draft.toUtf8()), draftPieceIntervalMs, {{"x-session-id", sessionId.toUtf8()}}, "text/plain; charset=utf-8");
}

// Writes the draft of one of the caller's document conversations again: the draft (its first answer) takes
// the new text, and the questions asked under it go.
void rewriteDraft(FunctionCall &call, const QString &sessionId, const QString &draft)
{
    BackendContext &context = *call.context;
    // The oldest assistant message is the draft; later ones answer questions about it.
    QSqlQuery answers = context.db.exec(QStringLiteral("SELECT rowid, created_at FROM chat_messages WHERE session_id = ? "
                                                       "AND role = 'assistant' ORDER BY created_at, rowid LIMIT 1"), {sessionId});
    if (!answers.next()) {
        replyError(call, 404, QStringLiteral("Document not found"));
        return;
    }
    const qint64 draftRow = answers.value(0).toLongLong();
    RowWriter writer(&context);
    WriteTransaction transaction(&context);
    // The instruction was inserted before the draft and has a lower rowid, so it stays. With the
    // instruction in row 11 and the draft in row 12, rows 13 and 14 are deleted and row 12 gets
    // the new text.
    QSqlQuery later = context.db.exec(QStringLiteral("SELECT rowid FROM chat_messages WHERE session_id = ? AND rowid > ?"),
                                      {sessionId, draftRow});
    // The row ids are collected before the first delete, so the query is not stepping through a
    // table that is changing under it.
    QList<qint64> gone;
    while (later.next())
        gone.append(later.value(0).toLongLong());
    for (const qint64 row : std::as_const(gone))
        writer.deleteRow(QStringLiteral("chat_messages"), row);
    writer.updateRow(QStringLiteral("chat_messages"), draftRow, QJsonObject{{"content", draft}});
    QSqlQuery session = context.db.exec(QStringLiteral("SELECT rowid FROM chat_sessions WHERE id = ?"), {sessionId});
    // The row is there because generateDocument has just found this session for the caller.
    session.next();
    // Only the instruction and the draft are left, so the count returns to 2.
    writer.updateRow(QStringLiteral("chat_sessions"), session.value(0).toLongLong(),
                     QJsonObject{{"message_count", 2}, {"last_message_at", context.clock.timestamp()}});
    transaction.commit();
    const QJsonObject &body = call.body;
    QJsonObject reply{{"sessionId", sessionId}, {"content", draft}};
    // These keys are echoed just when the request sent them; an absent key stays absent and does
    // not become null.
    for (const char *key : {"styleId", "actionKey"}) {
        if (body.contains(QLatin1String(key)))
            reply.insert(QLatin1String(key), body.value(QLatin1String(key)));
    }
    if (body.contains("styleId"))
        reply.insert("styleName", styleNameOf(context, call.caller.userId, body.value("styleId").toString()));
    replyJson(call, 200, reply);
}

void generateDocument(FunctionCall &call)
{
    if (!acceptBody(call, {{"noteId"}, {"styleId", T::Text, false}, {"actionKey", T::Text, false},
                           {"actionPrompt", T::Text, false}, {"actionLabel"}, {"language"},
                           {"sessionId", T::Text, false}, {"stream", T::Bool, false}}))
        return;
    BackendContext &context = *call.context;
    const QString userId = call.caller.userId;
    const QString noteId = call.body.value("noteId").toString().toLower();
    // A malformed id is turned down before ownsNote is asked. A note of another user gets the same
    // 404 as a missing one, so the reply does not reveal that it exists.
    if (!isUuidText(noteId) || !ownsNote(context, userId, noteId)) {
        replyError(call, 404, QStringLiteral("Note not found"));
        return;
    }
    const QString draft = draftText(call.body, noteTextOf(context, noteId));
    // A streamed request starts a new conversation and does not look at a sessionId sent with it;
    // without streaming the sessionId is needed.
    if (call.body.value("stream").toBool(false)) {
        writeNewDraft(call, noteId, draft);
        return;
    }
    const QString sessionId = call.body.value("sessionId").toString().toLower();
    if (sessionId.isEmpty()) {
        replyError(call, 400, QStringLiteral("sessionId is required"));
        return;
    }
    // Another user's session, or a chat that is not a document, finds no row and ends in the same
    // 404 as an unknown id.
    QSqlQuery session = context.db.exec(QStringLiteral("SELECT 1 FROM chat_sessions WHERE id = ? AND user_id = ? AND kind = 'document'"),
                                        {sessionId, userId});
    if (!isUuidText(sessionId) || !session.next()) {
        replyError(call, 404, QStringLiteral("Document not found"));
        return;
    }
    // rewriteDraft looks rows up by session id alone and relies on the ownership check above.
    rewriteDraft(call, sessionId, draft);
}

} // namespace

void registerDocumentFunction(BackendContext &context)
{
    context.functions->add(QStringLiteral("generate-document"), generateDocument, true);
}

} // namespace corvella::backend
