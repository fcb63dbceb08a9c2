#include "functions/function_service.h"
#include "functions/request_shape.h"
#include "functions/server_functions.h"

namespace corvella::backend {
namespace {

using T = KeyShape::Type;

void translateTurn(FunctionCall &call)
{
    if (answerWarmUp(call) || !acceptUser(call))
        return;
    if (!acceptBody(call, {{"requestId"}, {"sessionId", T::Text, false}, {"myLang"}, {"theirLang", T::TextOrNull},
                           {"langA"}, {"langB"}, {"expected"}, {"speaker"}, {"audio"}, {"mimeType"}, {"durationS", T::Number}}))
        return;
    const QJsonObject &body = call.body;
    const auto audio = QByteArray::fromBase64Encoding(body.value("audio").toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!audio || audio.decoded.isEmpty()) {
        replyJson(call, 400, QJsonObject{{"error", "audio must be non-empty Base64"}, {"code", "bad_audio"}});
        return;
    }
    const QString sessionId = body.contains("sessionId") ? body.value("sessionId").toString()
                                                         : stableId({call.caller.userId, body.value("requestId").toString(), "session"});
    if (body.value("theirLang").isNull()) {
        replyJson(call, 200, QJsonObject{{"needsTarget", true}, {"sessionId", sessionId}});
        return;
    }
    const QString heard = body.value("langA").toString();
    const QString target = body.value("langB").toString();
    const QJsonObject turn{{"id", stableId({call.caller.userId, body.value("requestId").toString()})},
                           {"speaker", body.value("speaker")},
                           {"heardLang", heard},
                           {"toLang", target},
                           {"sourceText", QStringLiteral("[%1 bytes heard in %2]").arg(audio.decoded.size()).arg(heard)},
                           {"translatedText", QStringLiteral("[translated to %1]").arg(target)}};
    replyJson(call, 200, QJsonObject{{"sessionId", sessionId}, {"turn", turn}});
}

void translateVoice(FunctionCall &call)
{
    if (answerWarmUp(call) || !acceptUser(call))
        return;
    if (!acceptBody(call, {{"turnId"}, {"speaker"}, {"inline", T::Bool}}))
        return;
    // A few bytes stand in for the spoken translation.
    replyJson(call, 200, QJsonObject{{"audio", QString::fromLatin1(QByteArray("ID3stand-in").toBase64())},
                                     {"mimeType", "audio/mpeg"},
                                     {"turnId", call.body.value("turnId")}});
}

void translateFix(FunctionCall &call)
{
    if (!acceptBody(call, {{"turnId"}, {"heardLang"}, {"toLang"}}))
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
    replyJson(call, 200, QJsonObject{{"noteId", stableId({call.caller.userId, call.body.value("sessionId").toString(), "note"})}});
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
