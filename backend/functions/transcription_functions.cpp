#include "functions/function_service.h"
#include "functions/request_shape.h"
#include "functions/server_functions.h"

#include <QFileInfo>
#include <QStringDecoder>

namespace corvella::backend {
namespace {

using T = KeyShape::Type;

// The stand-in "recogniser": audio that is readable UTF-8 text is taken as what was said, so tests can
// choose a transcript; anything else is described.
QString transcriptOf(const QByteArray &audio)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(audio);
    const bool readable = !decoder.hasError()
        && std::none_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control && c != QLatin1Char('\n'); });
    if (readable && !text.trimmed().isEmpty())
        return text.trimmed();
    return QStringLiteral("[%1 bytes of audio]").arg(audio.size());
}

bool decodeBase64(FunctionCall &call, const QString &key, QByteArray *out)
{
    const auto decoded = QByteArray::fromBase64Encoding(call.body.value(key).toString().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty()) {
        replyJson(call, 400, QJsonObject{{"error", QStringLiteral("%1 must be non-empty Base64").arg(key)}, {"code", "bad_audio"}});
        return false;
    }
    *out = decoded.decoded;
    return true;
}

void transcribe(FunctionCall &call)
{
    if (answerWarmUp(call) || !acceptUser(call))
        return;
    if (!acceptBody(call, {{"audioBase64"}, {"mimeType"}, {"inputLanguage"}, {"durationSeconds", T::Number},
                           {"audioQuality"}, {"source"}, {"idempotencyKey", T::Text, false},
                           {"outputLanguage", T::Text, false}, {"outputStyle", T::Text, false}}))
        return;
    const QString quality = call.body.value("audioQuality").toString();
    if (quality != QLatin1String("low") && quality != QLatin1String("good")) {
        replyError(call, 400, QStringLiteral("audioQuality must be low or good"));
        return;
    }
    QByteArray audio;
    if (!decodeBase64(call, QStringLiteral("audioBase64"), &audio))
        return;
    const QString language = call.body.value("inputLanguage").toString();
    replyJson(call, 200, QJsonObject{{"transcript", transcriptOf(audio)},
                                     {"spokenLanguage", language == QLatin1String("auto") ? QStringLiteral("en") : language}});
}

void transcribeFile(FunctionCall &call)
{
    if (!acceptBody(call, {{"audioBase64", T::Text, false}, {"storagePath", T::Text, false},
                           {"transcriptionMode", T::Text, false}, {"mimeType"}, {"durationSeconds", T::Number},
                           {"inputLanguage"}, {"styleId", T::Text, false}, {"language"}, {"fileName"},
                           {"isAppend", T::Bool, false}, {"appendToNoteId", T::Text, false}, {"idempotencyKey"},
                           {"firstTranscription", T::Bool, false}}))
        return;
    const bool inline_ = call.body.contains("audioBase64");
    if (inline_ == call.body.contains("storagePath")) {
        replyError(call, 400, QStringLiteral("Give exactly one of audioBase64 and storagePath"));
        return;
    }
    QString transcript;
    if (inline_) {
        QByteArray audio;
        if (!decodeBase64(call, QStringLiteral("audioBase64"), &audio))
            return;
        transcript = transcriptOf(audio);
    } else {
        const QString path = call.body.value("storagePath").toString();
        if (path.isEmpty() || path.contains(QLatin1String(".."))) {
            replyError(call, 400, QStringLiteral("storagePath is not a valid path"));
            return;
        }
        transcript = QStringLiteral("[stored audio %1]").arg(QFileInfo(path).fileName());
    }
    const QString fileName = call.body.value("fileName").toString();
    const QString noteId = call.body.contains("appendToNoteId")
        ? call.body.value("appendToNoteId").toString()
        : stableId({call.caller.userId, call.body.value("idempotencyKey").toString()});
    replyJson(call, 200, QJsonObject{{"noteId", noteId},
                                     {"status", "completed"},
                                     {"title", QFileInfo(fileName).completeBaseName()},
                                     {"transcript", transcript},
                                     {"language", call.body.value("language")},
                                     {"appended", call.body.value("isAppend").toBool(false)}});
}

void refine(FunctionCall &call)
{
    if (!acceptBody(call, {{"text"}, {"styleId", T::Text, false}, {"language"}}))
        return;
    const QString text = call.body.value("text").toString().trimmed();
    const QJsonValue styleId = call.body.contains("styleId") ? call.body.value("styleId") : QJsonValue(QJsonValue::Null);
    replyJson(call, 200, QJsonObject{{"text", text},
                                     {"title", firstWords(text, 6)},
                                     {"styleId", styleId},
                                     {"styleName", styleId.isString() ? QJsonValue(QStringLiteral("Style ") + styleId.toString()) : QJsonValue(QJsonValue::Null)}});
}

void embed(FunctionCall &call)
{
    if (acceptBody(call, {{"text"}, {"noteId"}}))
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

void registerTranscriptionFunctions(BackendContext &context)
{
    // "transcribe" also answers the warm-up, which may come before sign-in.
    context.functions->add(QStringLiteral("transcribe"), transcribe);
    context.functions->add(QStringLiteral("transcribe-file"), transcribeFile, true);
    context.functions->add(QStringLiteral("refine"), refine, true);
    context.functions->add(QStringLiteral("embed"), embed, true);
    context.functions->add(QStringLiteral("title"), title, true);
}

void registerServerFunctions(BackendContext &context)
{
    registerTranscriptionFunctions(context);
    registerNoteFunctions(context);
    registerAssistantFunctions(context);
    registerImportFunctions(context);
    registerTranslateFunctions(context);
    registerAccountFunctions(context);
    registerReviewSignInFunction(context);
}

} // namespace corvella::backend
