#include "core/write_transaction.h"
#include "functions/app_config_store.h"
#include "functions/busy_reply.h"
#include "functions/function_service.h"
#include "functions/request_shape.h"
#include "functions/server_functions.h"
#include "functions/transcribe_file.h"
#include "functions/translate_voice_speech.h"
#include "rest/row_writer.h"
#include "speech/job_notes.h"
#include "speech/transcription_jobs.h"
#include "storage/object_files.h"
#include "core/child_process_pool.h"

#include <QDir>
#include <QSqlQuery>
#include <QUuid>

#include <cmath>
#include <optional>

namespace corvella::backend {
namespace {

using T = KeyShape::Type;

const QString kTranslateSessions = QStringLiteral("translate_sessions");
const QString kTranslateTurns = QStringLiteral("translate_turns");
const QString kVoiceBucket = QStringLiteral("translate-audio");
constexpr int kDefaultTurnSeconds = 60;

// The stand-in offers translation unless the stored configuration turns it off in so many words, so that a
// fresh server translates without being configured first.
bool translateSwitchOn(const QJsonObject &config)
{
    const QJsonValue value = config.value(QStringLiteral("translate_enabled"));
    if (value.isBool())
        return value.toBool();
    if (value.isString())
        return value.toString().trimmed() != QLatin1String("false");
    if (value.isObject()) {
        const QJsonObject platforms = value.toObject();
        return platforms.value(QStringLiteral("macos")).toBool() || platforms.value(QStringLiteral("ios")).toBool();
    }
    return true;
}

// "translate_max_turn_seconds" as the app reads it: a whole number from 5 to 300, else 60.
int maxTurnSeconds(const QJsonObject &config)
{
    const QJsonValue value = config.value(QStringLiteral("translate_max_turn_seconds"));
    bool ok = value.isDouble();
    double seconds = value.toDouble();
    if (value.isString())
        seconds = value.toString().trimmed().toDouble(&ok);
    if (!ok || seconds != std::floor(seconds) || seconds < 5 || seconds > 300)
        return kDefaultTurnSeconds;
    return int(seconds);
}

void replyTranslateCode(FunctionCall &call, const QString &code)
{
    replyJson(call, 200, QJsonObject{{"code", code}});
}

// The rowid of the caller's row of that table with that id; none for anyone else's, so ids reach only their owner.
std::optional<qint64> ownedRow(BackendContext &context, const QString &table, const QString &userId, const QString &id)
{
    if (!isUuidText(id))
        return std::nullopt;
    QSqlQuery query = context.db.exec(QStringLiteral("SELECT rowid FROM %1 WHERE id = ? AND user_id = ?").arg(table), {id, userId});
    if (!query.next())
        return std::nullopt;
    return query.value(0).toLongLong();
}

bool acceptOwned(FunctionCall &call, const QString &table, const QString &id, const char *what)
{
    if (ownedRow(*call.context, table, call.caller.userId, id.toLower()))
        return true;
    replyJson(call, 404, QJsonObject{{"error", QStringLiteral("No such %1").arg(QLatin1String(what))}, {"code", "not_found"}});
    return false;
}

struct TurnRequest {
    QString userId;
    QString myLang;
    std::optional<QString> theirLang;
    std::optional<QString> sessionId;
    QString spoken;
    double durationS = 0;
};

// The language the other side is on once this turn is known: the one it was spoken in when that is not mine,
// else the one I speak into.
QString otherSideOf(const TurnRequest &request, const QString &target)
{
    return request.spoken == request.myLang ? target : request.spoken;
}

QJsonObject storeTurn(BackendContext &context, const TurnRequest &request, const QString &heard, const QString &target)
{
    RowWriter writer(&context);
    WriteTransaction transaction(&context);
    const QString other = otherSideOf(request, target);
    QJsonObject session;
    if (request.sessionId) {
        const qint64 rowid = *ownedRow(context, kTranslateSessions, request.userId, *request.sessionId);
        session = writer.readRow(kTranslateSessions, rowid);
        QJsonObject changes{{"turn_count", session.value("turn_count").toInt() + 1}, {"lang_a", request.myLang}, {"lang_b", other}};
        if (session.value("title").toString().isEmpty())
            changes.insert(QStringLiteral("title"), firstWords(heard, 6));
        session = writer.updateRow(kTranslateSessions, rowid, changes);
    } else {
        session = writer.insertRow(kTranslateSessions, QJsonObject{{"user_id", request.userId}, {"lang_a", request.myLang},
                                                                   {"lang_b", other}, {"title", firstWords(heard, 6)}, {"turn_count", 1}});
    }
    const QString translation = QStringLiteral("[%1] ").arg(target) + heard;
    const QJsonObject turn = writer.insertRow(kTranslateTurns, QJsonObject{{"user_id", request.userId},
                                                                           {"session_id", session.value("id")},
                                                                           {"from_lang", request.spoken},
                                                                           {"to_lang", target},
                                                                           {"heard", heard},
                                                                           {"translation", translation},
                                                                           {"duration_s", request.durationS}});
    transaction.commit();
    return QJsonObject{{"sessionId", session.value("id")},
                       {"turn", QJsonObject{{"id", turn.value("id")},
                                            {"fromLang", request.spoken},
                                            {"toLang", target},
                                            {"heard", heard},
                                            {"translation", translation},
                                            {"durationS", request.durationS},
                                            {"hasVoice", false},
                                            {"createdAt", turn.value("created_at")}}}};
}

// After the recogniser: no words, a target still unknown, or the stored turn.
void answerHeardTurn(FunctionCall &call, const TurnRequest &request, const TranscriptionOutcome &outcome)
{
    if (outcome.kind == TranscriptionOutcome::Kind::BadAudio) {
        replyJson(call, 422, QJsonObject{{"error", TranscriptionJobs::failureMessage(outcome)}, {"code", "bad_audio"}});
        return;
    }
    if (outcome.kind != TranscriptionOutcome::Kind::Completed) {
        replyTranslateCode(call, QStringLiteral("failed"));
        return;
    }
    const QString heard = outcome.transcript().trimmed();
    if (heard.isEmpty()) {
        replyTranslateCode(call, QStringLiteral("no_speech"));
        return;
    }
    if (request.spoken == request.myLang && !request.theirLang) {
        replyJson(call, 200, QJsonObject{{"needsTarget", true}});
        return;
    }
    const QString target = request.spoken == request.myLang ? *request.theirLang : request.myLang;
    // A conversation deleted while its clip was heard is gone: the turn is not hung on nothing.
    if (request.sessionId && !ownedRow(*call.context, kTranslateSessions, request.userId, *request.sessionId)) {
        replyJson(call, 404, QJsonObject{{"error", "No such conversation"}, {"code", "not_found"}});
        return;
    }
    try {
        replyJson(call, 200, storeTurn(*call.context, request, heard, target));
    } catch (const ApiError &failure) {
        replyError(call, 500, failure.message);
    } catch (const SqlError &) {
        replyError(call, 500, QStringLiteral("the turn could not be stored"));
    }
}

std::optional<TurnRequest> turnRequestOf(FunctionCall &call)
{
    const QJsonObject &body = call.body;
    TurnRequest request;
    request.userId = call.caller.userId;
    request.myLang = body.value("myLang").toString();
    if (body.value("theirLang").isString())
        request.theirLang = body.value("theirLang").toString();
    if (body.contains("sessionId")) {
        request.sessionId = body.value("sessionId").toString().toLower();
        if (!acceptOwned(call, kTranslateSessions, *request.sessionId, "conversation"))
            return std::nullopt;
    }
    const QString hooked = call.context->translateSpokenLanguage;
    request.spoken = hooked.isEmpty() ? request.myLang : hooked;
    request.durationS = body.value("durationS").toDouble();
    return request;
}

void translateTurn(FunctionCall &call)
{
    if (answerWarmUp(call) || !acceptUser(call))
        return;
    if (!acceptBody(call, {{"requestId"}, {"sessionId", T::Text, false}, {"myLang"}, {"theirLang", T::TextOrNull},
                           {"langA"}, {"langB"}, {"expected"}, {"speaker"}, {"audio"}, {"mimeType"}, {"durationS", T::Number}}))
        return;
    const QJsonObject config = AppConfigStore(call.context).load();
    if (!translateSwitchOn(config)) {
        replyTranslateCode(call, QStringLiteral("translate_off"));
        return;
    }
    if (call.body.value("durationS").toDouble() > maxTurnSeconds(config)) {
        replyTranslateCode(call, QStringLiteral("too_long"));
        return;
    }
    const std::optional<TurnRequest> request = turnRequestOf(call);
    if (!request || !acceptWork(call))
        return;
    std::shared_ptr<QTemporaryFile> audio = receivedAudio(call, QStringLiteral("audio"));
    if (!audio)
        return;
    const bool queued = call.context->speech->transcribe(audio->fileName(), [call, audio, request](const TranscriptionOutcome &outcome) mutable {
        audio.reset();
        answerHeardTurn(call, *request, outcome);
    });
    if (!queued)
        replyBusy(call);
}

// The stored turn of that rowid as the functions answer it.
QJsonObject turnReplyOf(const QJsonObject &row)
{
    return QJsonObject{{"id", row.value("id")},
                       {"fromLang", row.value("from_lang")},
                       {"toLang", row.value("to_lang")},
                       {"heard", row.value("heard")},
                       {"translation", row.value("translation")},
                       {"durationS", row.value("duration_s")},
                       {"hasVoice", !row.value("voice_audio").toString().isEmpty()},
                       {"createdAt", row.value("created_at")}};
}

// The voice switch as the app reads it: on unless the trimmed value is "false".
bool voiceSwitchOn(const QJsonObject &config)
{
    const QJsonValue value = config.value(QStringLiteral("translate_voice_enabled"));
    if (value.isBool())
        return value.toBool();
    return value.toString().trimmed() != QLatin1String("false");
}

void storeVoiceObject(BackendContext &context, const QString &userId, const QString &path, const QByteArray &bytes)
{
    if (!ObjectFiles(context.options.dataDir).write(kVoiceBucket, path, bytes))
        throw SqlError{QStringLiteral("the voice could not be stored")};
    const QString now = context.clock.timestamp();
    context.db.exec(QStringLiteral("INSERT INTO storage_objects (id, bucket_id, name, owner, size, mime_type, cache_control, "
                                   "created_at, updated_at) VALUES (?,?,?,?,?,?,?,?,?) ON CONFLICT (bucket_id, name) DO UPDATE "
                                   "SET size = excluded.size, updated_at = excluded.updated_at"),
                    {QUuid::createUuid().toString(QUuid::WithoutBraces), kVoiceBucket, path, userId, bytes.size(),
                     QStringLiteral("audio/wav"), QString(), now, now});
}

void removeVoiceObject(BackendContext &context, const QString &path)
{
    if (path.isEmpty())
        return;
    ObjectFiles(context.options.dataDir).remove(kVoiceBucket, path);
    context.db.exec(QStringLiteral("DELETE FROM storage_objects WHERE bucket_id = ? AND name = ?"), {kVoiceBucket, path});
}

// Back on the event loop with the spoken translation: stored under "<user>/<conversation>/<turn>.wav".
void finishVoice(FunctionCall call, const QString &turnId, const std::optional<QByteArray> &wav)
{
    const std::optional<qint64> rowid = ownedRow(*call.context, kTranslateTurns, call.caller.userId, turnId);
    if (!rowid) {
        replyJson(call, 404, QJsonObject{{"error", "No such turn"}, {"code", "not_found"}});
        return;
    }
    if (!wav) {
        replyJson(call, 500, QJsonObject{{"error", "The voice could not be made"}, {"code", "voice_failed"}});
        return;
    }
    try {
        RowWriter writer(call.context);
        const QJsonObject row = writer.readRow(kTranslateTurns, *rowid);
        const QString path = call.caller.userId + QLatin1Char('/') + row.value("session_id").toString() + QLatin1Char('/')
            + turnId + QStringLiteral(".wav");
        WriteTransaction transaction(call.context);
        storeVoiceObject(*call.context, call.caller.userId, path, *wav);
        writer.updateRow(kTranslateTurns, *rowid, QJsonObject{{"voice_audio", path}});
        transaction.commit();
        replyJson(call, 200, QJsonObject{{"audio", QString::fromLatin1(wav->toBase64())}, {"path", path},
                                         {"mimeType", "audio/wav"}, {"turnId", turnId}});
    } catch (const SqlError &) {
        replyError(call, 500, QStringLiteral("the voice could not be stored"));
    }
}

void translateVoice(FunctionCall &call)
{
    if (answerWarmUp(call) || !acceptUser(call))
        return;
    if (!acceptBody(call, {{"turnId"}, {"speaker"}, {"inline", T::Bool}}))
        return;
    const QString turnId = call.body.value("turnId").toString().toLower();
    if (!acceptOwned(call, kTranslateTurns, turnId, "turn"))
        return;
    const QJsonObject config = AppConfigStore(call.context).load();
    if (!translateSwitchOn(config) || !voiceSwitchOn(config)) {
        replyTranslateCode(call, translateSwitchOn(config) ? QStringLiteral("voice_off") : QStringLiteral("translate_off"));
        return;
    }
    const qint64 rowid = *ownedRow(*call.context, kTranslateTurns, call.caller.userId, turnId);
    const QJsonObject row = RowWriter(call.context).readRow(kTranslateTurns, rowid);
    const QString text = row.value("translation").toString();
    const QString voice = espeakVoiceFor(row.value("to_lang").toString());
    const bool male = call.body.value("speaker").toString() == QLatin1String("male");
    const QString workDir = QDir(call.context->options.dataDir).filePath(QStringLiteral("translate-voices"));
    QObject *home = &call.context->changes;
    const bool queued = call.context->processes
                        && call.context->processes->tryStart([call, turnId, text, voice, male, workDir, home] {
                               const std::optional<QByteArray> wav = speakToWav(text, voice, male, workDir);
                               QMetaObject::invokeMethod(home, [call, turnId, wav] { finishVoice(call, turnId, wav); },
                                                         Qt::QueuedConnection);
                           });
    if (!queued)
        replyBusy(call);
}

// A fix translates the stored turn again from the language it was really spoken in, into the one chosen; the
// turn keeps its id, and its old voice goes, so that the next play speaks the new translation.
void translateFix(FunctionCall &call)
{
    if (!acceptBody(call, {{"turnId"}, {"heardLang"}, {"toLang"}}))
        return;
    const QString turnId = call.body.value("turnId").toString().toLower();
    if (!acceptOwned(call, kTranslateTurns, turnId, "turn"))
        return;
    if (!translateSwitchOn(AppConfigStore(call.context).load())) {
        replyTranslateCode(call, QStringLiteral("translate_off"));
        return;
    }
    const QString heardLang = call.body.value("heardLang").toString();
    const QString toLang = call.body.value("toLang").toString();
    try {
        RowWriter writer(call.context);
        WriteTransaction transaction(call.context);
        const qint64 rowid = *ownedRow(*call.context, kTranslateTurns, call.caller.userId, turnId);
        const QJsonObject old = writer.readRow(kTranslateTurns, rowid);
        removeVoiceObject(*call.context, old.value("voice_audio").toString());
        const QJsonObject row = writer.updateRow(kTranslateTurns, rowid, QJsonObject{
            {"from_lang", heardLang}, {"to_lang", toLang},
            {"translation", QStringLiteral("[%1] ").arg(toLang) + old.value("heard").toString()},
            {"voice_audio", QJsonValue::Null}});
        transaction.commit();
        replyJson(call, 200, QJsonObject{{"turn", turnReplyOf(row)}});
    } catch (const ApiError &failure) {
        replyError(call, 500, failure.message);
    } catch (const SqlError &) {
        replyError(call, 500, QStringLiteral("the turn could not be fixed"));
    }
}

// The conversation as a note: one line a turn, "<side>: heard → translation", the side being mine when the
// turn was spoken in the conversation's first language.
QString conversationLines(BackendContext &context, const QString &sessionId, const QString &myLang,
                          const QString &meLabel, const QString &themLabel)
{
    QStringList lines;
    QSqlQuery query = context.db.exec(QStringLiteral("SELECT from_lang, heard, translation FROM translate_turns "
                                                     "WHERE session_id = ? ORDER BY created_at, rowid"), {sessionId});
    while (query.next()) {
        const QString side = query.value(0).toString() == myLang ? meLabel : themLabel;
        lines << side + QStringLiteral(": ") + query.value(1).toString() + QStringLiteral(" → ") + query.value(2).toString();
    }
    return lines.join(QLatin1Char('\n'));
}

void translateSaveNote(FunctionCall &call)
{
    if (!acceptBody(call, {{"sessionId"}, {"meLabel"}, {"themLabel"}}))
        return;
    const QString sessionId = call.body.value("sessionId").toString().toLower();
    if (!acceptOwned(call, kTranslateSessions, sessionId, "conversation"))
        return;
    // Labels are a word each; a long one is cut rather than refused.
    const QString meLabel = call.body.value("meLabel").toString().trimmed().left(40);
    const QString themLabel = call.body.value("themLabel").toString().trimmed().left(40);
    try {
        RowWriter writer(call.context);
        WriteTransaction transaction(call.context);
        const qint64 rowid = *ownedRow(*call.context, kTranslateSessions, call.caller.userId, sessionId);
        const QJsonObject session = writer.readRow(kTranslateSessions, rowid);
        const QString text = conversationLines(*call.context, sessionId, session.value("lang_a").toString(), meLabel, themLabel);
        const QString title = session.value("title").toString();
        const QJsonObject note = writer.insertRow(QStringLiteral("notes"), QJsonObject{
            {"user_id", call.caller.userId}, {"title", title.isEmpty() ? QStringLiteral("Conversation") : title},
            {"original_text", text}, {"refined_text", text}, {"source_type", "translate"}});
        writer.updateRow(kTranslateSessions, rowid, QJsonObject{{"note_id", note.value("id")}});
        transaction.commit();
        replyJson(call, 200, QJsonObject{{"noteId", note.value("id")}});
    } catch (const ApiError &failure) {
        replyError(call, 500, failure.message);
    } catch (const SqlError &) {
        replyError(call, 500, QStringLiteral("the note could not be made"));
    }
}

} // namespace

void registerTranslateFunctions(BackendContext &context)
{
    // The first two also answer the warm-up, which may come before sign-in.
    context.functions->add(QStringLiteral("translate-turn"), translateTurn);
    context.functions->add(QStringLiteral("translate-voice"), translateVoice);
    context.functions->add(QStringLiteral("translate-fix"), translateFix, true);
    context.functions->add(QStringLiteral("translate-save-note"), translateSaveNote, true);
}

} // namespace corvella::backend
