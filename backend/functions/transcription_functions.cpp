/*
 * Answers the calls that turn audio into text and work on that text: transcript, refined text with
 * title, search vector and plain title. Each handler checks the request first and returns as soon
 * as a check fails, the check having already sent the reply. "transcribe" answers later, from a
 * callback of the speech service, and keeps its finished answers in the shared context so that a
 * repeated request is not heard twice. The others answer before they return.
 */
#include "functions/busy_reply.h"
#include "functions/function_service.h"
#include "functions/request_shape.h"
#include "functions/server_functions.h"
#include "functions/transcribe_file.h"
#include "procedures/transcription_procedures.h"
#include "speech/job_notes.h"
#include "speech/text_rules.h"
#include "speech/transcription_jobs.h"

#include <QJsonDocument>
#include <QSqlQuery>

namespace corvella::backend {
namespace {

using T = KeyShape::Type;

// The 501st remembered answer pushes out the oldest one, across all users together.
constexpr int kRememberedTranscribeAnswers = 500;

// The map holds the answers and the list their order of arrival; both must hold the same keys, or
// the loop below would drop the wrong answer.
void rememberTranscribeAnswer(BackendContext &context, const QString &memoryKey, const QJsonObject &answer)
{
    // The first answer for a key stays. Appending the key a second time would let its older place
    // in the list remove the answer too early.
    if (context.transcribeAnswers.contains(memoryKey))
        return;
    context.transcribeAnswers.insert(memoryKey, answer);
    context.transcribeAnswerOrder.append(memoryKey);
    while (context.transcribeAnswerOrder.size() > kRememberedTranscribeAnswers)
        context.transcribeAnswers.remove(context.transcribeAnswerOrder.takeFirst());
}

// The remembered answer is looked up before the quality check, the work check and the decoding, so
// a repeat costs no recognition. Only a completed transcript is remembered: after a failure the
// same key is heard again.
void transcribe(FunctionCall &call)
{
    if (answerWarmUp(call) || !acceptUser(call))
        return;
    if (!acceptBody(call, {{"audioBase64"}, {"mimeType"}, {"inputLanguage"}, {"durationSeconds", T::Number},
                           {"audioQuality"}, {"source"}, {"idempotencyKey", T::Text, false},
                           {"outputLanguage", T::Text, false}, {"outputStyle", T::Text, false}}))
        return;
    // A repeated key answers what its first request was answered.
    const QString idempotencyKey = call.body.value("idempotencyKey").toString();
    // The user id is part of the key, so two users who send the same idempotencyKey never get each
    // other's transcript. Without an idempotencyKey it stays empty and nothing is looked up or
    // stored.
    const QString memoryKey = idempotencyKey.isEmpty() ? QString() : call.caller.userId + QLatin1Char('\n') + idempotencyKey;
    if (!memoryKey.isEmpty() && call.context->transcribeAnswers.contains(memoryKey)) {
        replyJson(call, 200, call.context->transcribeAnswers.value(memoryKey));
        return;
    }
    const QString quality = call.body.value("audioQuality").toString();
    if (quality != QLatin1String("low") && quality != QLatin1String("good")) {
        replyError(call, 400, QStringLiteral("audioQuality must be low or good"));
        return;
    }
    if (!acceptWork(call))
        return;
    std::shared_ptr<QTemporaryFile> audio = receivedAudio(call);
    if (!audio)
        return;
    // The callback may run after this function has returned, so it holds its own copy of the call
    // and a share of the work file, which would otherwise be removed before it is read. It is
    // mutable so that it can let go of that share.
    const bool queued = call.context->speech->transcribe(audio->fileName(), [call, audio, memoryKey](const TranscriptionOutcome &outcome) mutable {
        audio.reset();
        if (outcome.kind != TranscriptionOutcome::Kind::Completed) {
            replyJson(call, 422, QJsonObject{{"error", TranscriptionJobs::failureMessage(outcome)},
                                             {"code", outcome.kind == TranscriptionOutcome::Kind::BadAudio ? "bad_audio" : "failed"}});
            return;
        }
        // Every language is heard with the English model.
        const QJsonObject answer{{"transcript", outcome.transcript()}, {"spokenLanguage", "en"}};
        if (!memoryKey.isEmpty())
            rememberTranscribeAnswer(*call.context, memoryKey, answer);
        replyJson(call, 200, answer);
    });
    if (!queued)
        replyBusy(call);
}

// A styleId that was not sent comes back as null, while one sent as an empty text comes back as an
// empty text.
void refine(FunctionCall &call)
{
    if (!acceptBody(call, {{"text"}, {"styleId", T::Text, false}, {"language"}}))
        return;
    const RefinedText refined = refineText(call.body.value("text").toString(), call.body.value("language").toString());
    const QString styleId = call.body.value("styleId").toString();
    replyJson(call, 200, QJsonObject{{"text", refined.text},
                                     {"title", refined.title},
                                     {"styleId", call.body.contains("styleId") ? QJsonValue(styleId) : QJsonValue(QJsonValue::Null)},
                                     {"styleName", styleNameOf(*call.context, call.caller.userId, styleId)}});
}

// A malformed id is a 400 and another user's note a 403, both before a vector is computed. The row
// is keyed by note, so embedding a note again replaces its vector instead of adding a second one.
void embed(FunctionCall &call)
{
    if (!acceptBody(call, {{"text"}, {"noteId"}}))
        return;
    // Lowered once here, so the ownership check and the stored row use the same spelling of the
    // id.
    const QString noteId = call.body.value("noteId").toString().toLower();
    if (!isUuidText(noteId)) {
        replyError(call, 400, QStringLiteral("noteId must be a UUID"));
        return;
    }
    if (!ownsNote(*call.context, call.caller.userId, noteId)) {
        replyError(call, 403, QStringLiteral("The note is not yours"));
        return;
    }
    // A vector left from a deleted note of another user whose id the caller's note now has belongs to the caller
    // from here on; "search" reads only vectors whose owner owns the note.
    const QByteArray vector = QJsonDocument(embeddingOf(call.body.value("text").toString())).toJson(QJsonDocument::Compact);
    call.context->db.exec(QStringLiteral("INSERT INTO note_embeddings (note_id, user_id, vector, updated_at) VALUES (?, ?, ?, ?) "
                                         "ON CONFLICT (note_id) DO UPDATE SET user_id = excluded.user_id, vector = excluded.vector, "
                                         "updated_at = excluded.updated_at"),
                          {noteId, call.caller.userId, QString::fromUtf8(vector), call.context->clock.timestamp()});
    replyJson(call, 200, QJsonObject{{"ok", true}});
}

void title(FunctionCall &call)
{
    if (!acceptBody(call, {{"text"}}))
        return;
    const QString words = firstWords(call.body.value("text").toString(), 6);
    replyJson(call, 200, QJsonObject{{"title", words.isEmpty() ? QStringLiteral("Untitled") : words}});
}

} // namespace

void registerTranscriptionHandlers(BackendContext &context)
{
    // "transcribe" also answers the warm-up, which may come before sign-in.
    context.functions->add(QStringLiteral("transcribe"), transcribe);
    // The handlers here that are added with true use the caller without calling acceptUser;
    // "transcribe" is added without it and calls acceptUser itself, after the warm-up.
    context.functions->add(QStringLiteral("transcribe-file"), transcribeFile, true);
    context.functions->add(QStringLiteral("refine"), refine, true);
    context.functions->add(QStringLiteral("embed"), embed, true);
    context.functions->add(QStringLiteral("title"), title, true);
    registerTranscriptionProcedures(context);
}

// This does not call registerTranscriptionHandlers, which has to be called separately.
void registerServerFunctions(BackendContext &context)
{
    registerNoteFunctions(context);
    registerSearchFunction(context);
    registerAssistantFunctions(context);
    registerImportFunctions(context);
    registerImageTextFunction(context);
    registerTranslateFunctions(context);
    registerAccountFunctions(context);
    registerReviewSignInFunction(context);
}

} // namespace corvella::backend
