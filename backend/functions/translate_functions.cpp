/*
 * Answers the calls of a spoken conversation between two languages, kept as session rows with turn
 * rows under them. A turn is checked against the configuration and the caller's own sessions, its
 * audio goes to the speech service, and the callback picks the target language and stores session
 * and turn in one transaction. The later calls name a stored turn or session by id and go on only
 * when the caller owns it. Helpers that return false or none have already sent the reply, so their
 * callers just return.
 */
#include "core/write_transaction.h"
#include "functions/app_config_store.h"
#include "functions/busy_reply.h"
#include "functions/function_service.h"
#include "functions/request_shape.h"
#include "functions/server_functions.h"
#include "functions/transcribe_file.h"
#include "rest/row_writer.h"
#include "speech/job_notes.h"
#include "speech/transcription_jobs.h"

#include <QSqlQuery>

#include <cmath>
#include <optional>

namespace corvella::backend {
namespace {

using T = KeyShape::Type;

// These names are put straight into the SQL text by ownedRow, so they must stay fixed names and
// never come from a request.
const QString kTranslateSessions = QStringLiteral("translate_sessions");
const QString kTranslateTurns = QStringLiteral("translate_turns");
constexpr int kDefaultTurnSeconds = 60;

// The stand-in offers translation unless the stored configuration turns it off in so many words, so that a
// fresh server translates without being configured first.
bool translateSwitchOn(const QJsonObject &config)
{
    // Text turns it off only when it is exactly "false" after trimming; "False" or "0" leaves it
    // on. An object is on when macos or ios is the boolean true, so {"ios": true} is on and {} is
    // off. A missing value, a null or a number falls through to on.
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
    // ok is replaced by the result of parsing the text, so " 45 " gives 45 and "soon" gives the
    // default.
    if (value.isString())
        seconds = value.toString().trimmed().toDouble(&ok);
    // Values outside the range are not clamped: 300 stays 300, but 301 and 12.5 both give 60. The
    // text "nan" parses as a number, yet differs from its own floor and so gives the default too.
    if (!ok || seconds != std::floor(seconds) || seconds < 5 || seconds > 300)
        return kDefaultTurnSeconds;
    return int(seconds);
}

// Outcomes such as a clip that is too long or has no speech go out with status 200 and a code, so
// the app must look at the body and not only at the status.
void replyTranslateCode(FunctionCall &call, const QString &code)
{
    replyJson(call, 200, QJsonObject{{"code", code}});
}

// The rowid of the caller's row of that table with that id; none for anyone else's, so ids reach only their owner.
std::optional<qint64> ownedRow(BackendContext &context, const QString &table, const QString &userId, const QString &id)
{
    // The comparison in the query is with the id as given, so callers lower it first.
    if (!isUuidText(id))
        return std::nullopt;
    QSqlQuery query = context.db.exec(QStringLiteral("SELECT rowid FROM %1 WHERE id = ? AND user_id = ?").arg(table), {id, userId});
    if (!query.next())
        return std::nullopt;
    return query.value(0).toLongLong();
}

// A malformed id, an unknown one and one of another user all get the same 404, so the reply does
// not tell that someone else's row exists.
bool acceptOwned(FunctionCall &call, const QString &table, const QString &id, const char *what)
{
    if (ownedRow(*call.context, table, call.caller.userId, id.toLower()))
        return true;
    replyJson(call, 404, QJsonObject{{"error", QStringLiteral("No such %1").arg(QLatin1String(what))}, {"code", "not_found"}});
    return false;
}

// What a turn needs once its audio has been heard, copied into the callback so that it does not
// depend on the request handler still running.
struct TurnRequest {
    QString userId;
    QString myLang;
    // None when the app sent null because the other language is not known yet.
    std::optional<QString> theirLang;
    // None starts a new session; otherwise a lowered id that was the caller's when the request
    // came in.
    std::optional<QString> sessionId;
    QString spoken;
    double durationS = 0;
};

// The language the other side is on once this turn is known: the one it was spoken in when that is not mine,
// else the one I speak into.
QString otherSideOf(const TurnRequest &request, const QString &target)
{
    // With myLang "en", a turn spoken in "en" towards "th" gives "th", and one spoken in "th"
    // gives "th" as well, so the session keeps the same pair whoever speaks.
    return request.spoken == request.myLang ? target : request.spoken;
}

// Session and turn are written in one transaction, so that turn_count and the turn rows change
// together. The session comes first because the turn needs its id, which for a new session is
// known only after the insert. Errors from the database pass through to answerHeardTurn.
QJsonObject storeTurn(BackendContext &context, const TurnRequest &request, const QString &heard, const QString &target)
{
    RowWriter writer(&context);
    WriteTransaction transaction(&context);
    const QString other = otherSideOf(request, target);
    QJsonObject session;
    if (request.sessionId) {
        // The result is used without a check: a sessionId must have been found to be the caller's
        // just before this is called, as answerHeardTurn does.
        const qint64 rowid = *ownedRow(context, kTranslateSessions, request.userId, *request.sessionId);
        session = writer.readRow(kTranslateSessions, rowid);
        // The languages are written again with each turn, so the session shows the pair of its
        // latest turn.
        QJsonObject changes{{"turn_count", session.value("turn_count").toInt() + 1}, {"lang_a", request.myLang}, {"lang_b", other}};
        // Only an empty title is filled from this turn; a title that is already there is kept.
        if (session.value("title").toString().isEmpty())
            changes.insert(QStringLiteral("title"), firstWords(heard, 6));
        session = writer.updateRow(kTranslateSessions, rowid, changes);
    } else {
        session = writer.insertRow(kTranslateSessions, QJsonObject{{"user_id", request.userId}, {"lang_a", request.myLang},
                                                                   {"lang_b", other}, {"title", firstWords(heard, 6)}, {"turn_count", 1}});
    }
    // "hello" towards "th" is stored as "[th] hello".
    const QString translation = QStringLiteral("[%1] ").arg(target) + heard;
    const QJsonObject turn = writer.insertRow(kTranslateTurns, QJsonObject{{"user_id", request.userId},
                                                                           {"session_id", session.value("id")},
                                                                           {"from_lang", request.spoken},
                                                                           {"to_lang", target},
                                                                           {"heard", heard},
                                                                           {"translation", translation},
                                                                           {"duration_s", request.durationS}});
    // The reply is built after the commit, so the app gets ids only of rows that were kept.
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
    // Unreadable audio is an error status, while any other failure of the recogniser is a 200 with
    // the code "failed".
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
    // Nothing is stored in this case, so the app has to send the turn again with theirLang. The
    // check also guards the next step, which reads theirLang without looking whether it is set.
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
    // This runs inside the speech callback, so a failed write is turned into a reply here. An
    // ApiError passes its own message on; a database error gets a fixed text, so no SQL detail
    // reaches the app.
    try {
        replyJson(call, 200, storeTurn(*call.context, request, heard, target));
    } catch (const ApiError &failure) {
        replyError(call, 500, failure.message);
    } catch (const SqlError &) {
        replyError(call, 500, QStringLiteral("the turn could not be stored"));
    }
}

// None means that the session was not the caller's and the 404 has gone out.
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
    // A language set in the context overrides the spoken one for every turn; when it is empty the
    // turn counts as spoken in myLang, and so goes towards theirLang.
    const QString hooked = call.context->translateSpokenLanguage;
    request.spoken = hooked.isEmpty() ? request.myLang : hooked;
    request.durationS = body.value("durationS").toDouble();
    return request;
}

// The cheap refusals come first: switch, length and ownership are settled before the audio is
// decoded into a work file. The session is looked up again after recognition, since it can be
// deleted in between.
void translateTurn(FunctionCall &call)
{
    if (answerWarmUp(call) || !acceptUser(call))
        return;
    if (!acceptBody(call, {{"requestId"}, {"sessionId", T::Text, false}, {"myLang"}, {"theirLang", T::TextOrNull},
                           {"langA"}, {"langB"}, {"expected"}, {"speaker"}, {"audio"}, {"mimeType"}, {"durationS", T::Number}}))
        return;
    // Loaded for each turn, so a changed switch or limit holds from the next request on.
    const QJsonObject config = AppConfigStore(call.context).load();
    if (!translateSwitchOn(config)) {
        replyTranslateCode(call, QStringLiteral("translate_off"));
        return;
    }
    // A clip of exactly the limit passes: with the default, 60 is accepted and 60.5 is too long.
    // The length is the one the app states, not one measured from the audio.
    if (call.body.value("durationS").toDouble() > maxTurnSeconds(config)) {
        replyTranslateCode(call, QStringLiteral("too_long"));
        return;
    }
    const std::optional<TurnRequest> request = turnRequestOf(call);
    // When there is no request the reply has already been sent, so acceptWork must not run and
    // answer a second time.
    if (!request || !acceptWork(call))
        return;
    std::shared_ptr<QTemporaryFile> audio = receivedAudio(call, QStringLiteral("audio"));
    if (!audio)
        return;
    // The callback holds a share of the work file until the recogniser is done, and its own copy
    // of the request, which is known to be set here.
    const bool queued = call.context->speech->transcribe(audio->fileName(), [call, audio, request](const TranscriptionOutcome &outcome) mutable {
        audio.reset();
        answerHeardTurn(call, *request, outcome);
    });
    if (!queued)
        replyBusy(call);
}

void translateVoice(FunctionCall &call)
{
    if (answerWarmUp(call) || !acceptUser(call))
        return;
    if (!acceptBody(call, {{"turnId"}, {"speaker"}, {"inline", T::Bool}}))
        return;
    if (!acceptOwned(call, kTranslateTurns, call.body.value("turnId").toString(), "turn"))
        return;
    // A few bytes stand in for the spoken translation.
    replyJson(call, 200, QJsonObject{{"audio", QString::fromLatin1(QByteArray("ID3stand-in").toBase64())},
                                     {"mimeType", "audio/mpeg"},
                                     {"turnId", call.body.value("turnId")}});
}

// The answer is made from the request's own values once ownership is settled; the stored turn is
// not changed.
void translateFix(FunctionCall &call)
{
    if (!acceptBody(call, {{"turnId"}, {"heardLang"}, {"toLang"}}))
        return;
    if (!acceptOwned(call, kTranslateTurns, call.body.value("turnId").toString(), "turn"))
        return;
    const QJsonObject turn{{"id", call.body.value("turnId")},
                           {"heardLang", call.body.value("heardLang")},
                           {"toLang", call.body.value("toLang")},
                           {"translatedText", QStringLiteral("[translated to %1]").arg(call.body.value("toLang").toString())}};
    replyJson(call, 200, QJsonObject{{"turn", turn}});
}

void translateSaveNote(FunctionCall &call)
{
    if (!acceptBody(call, {{"sessionId"}, {"meLabel"}, {"themLabel"}}))
        return;
    if (!acceptOwned(call, kTranslateSessions, call.body.value("sessionId").toString(), "conversation"))
        return;
    // The id is computed from the caller and the conversation, without looking up or writing a
    // note here.
    replyJson(call, 200, QJsonObject{{"noteId", stableId({call.caller.userId, call.body.value("sessionId").toString(), "note"})}});
}

} // namespace

void registerTranslateFunctions(BackendContext &context)
{
    // The first two also answer the warm-up, which may come before sign-in.
    context.functions->add(QStringLiteral("translate-turn"), translateTurn);
    // Added without the last argument, like "translate-turn", because both call acceptUser
    // themselves after the warm-up; the two below rely on being added with true.
    context.functions->add(QStringLiteral("translate-voice"), translateVoice);
    context.functions->add(QStringLiteral("translate-fix"), translateFix, true);
    context.functions->add(QStringLiteral("translate-save-note"), translateSaveNote, true);
}

} // namespace corvella::backend
