/*
 * Sends the calls of a turn-by-turn spoken translation to backend functions and checks each reply
 * before a caller sees it. Each request method builds a JSON body, awaits the call and reads the
 * reply through ApiClient::asMap. A status other than 200, or a reply without the field the method
 * looks for, ends in a TranslateException with the reply's code and the status, so a returned
 * value has passed both checks. Nothing is remembered between calls; callers pass the request,
 * session and turn ids each time.
 */
#include "core/api/translation_api.h"

#include "core/api/api_failures.h"
#include "core/api/api_fields.h"
#include "core/api/api_records.h"
#include "core/errors/error_helpers.h"

namespace corvella {

TranslationApi::TranslationApi(ApiClient &api, QObject *parent)
    : QObject(parent)
    , m_api(api)
{
}

// Turns a FunctionError into a TranslateException that keeps the status and takes its code from
// the error's details. Other exceptions pass through unchanged. A response that arrives without an
// error is returned unchecked, so the calling method has to test its status and content.
QCoro::Task<FunctionResponse> TranslationApi::invokeTranslate(QString name, QJsonObject body)
{
    std::optional<FunctionError> failed;
    try {
        FunctionResponse response = co_await m_api.invoke(name, body);
        co_return response;
    } catch (const FunctionError &error) {
        // Copied because the caught object ends with the handler, while the throw below still
        // needs its details and status.
        failed = error;
    }
    throw TranslateException(replyCodeOf(detailsObject(failed->details())), failed->status());
}

QCoro::Task<QJsonObject> TranslationApi::translateTurn(QByteArray audio, QString myLanguage, QString requestId,
                                                       std::optional<QString> sessionId, QString speaker,
                                                       double durationSeconds, std::optional<QString> theirLanguage)
{
    // Without a given partner language, "th" is paired with "my" and everything else with "th":
    // myLanguage "en" gives langB "th", while theirLang below goes out as JSON null.
    const QString langB = theirLanguage
        ? *theirLanguage
        : (myLanguage == QLatin1String("th") ? QStringLiteral("my") : QStringLiteral("th"));
    // The audio is labelled audio/mp4 whatever the bytes hold, so the caller has to record in that
    // format.
    QJsonObject body{{QStringLiteral("requestId"), requestId},
                     {QStringLiteral("myLang"), myLanguage},
                     {QStringLiteral("theirLang"), theirLanguage ? QJsonValue(*theirLanguage) : QJsonValue(QJsonValue::Null)},
                     {QStringLiteral("langA"), myLanguage},
                     {QStringLiteral("langB"), langB},
                     {QStringLiteral("expected"), QStringLiteral("a")},
                     {QStringLiteral("speaker"), speaker},
                     {QStringLiteral("audio"), base64Of(audio)},
                     {QStringLiteral("mimeType"), QStringLiteral("audio/mp4")},
                     {QStringLiteral("durationS"), durationSeconds}};
    insertIfGiven(body, "sessionId", sessionId);
    const FunctionResponse response = co_await invokeTranslate(QStringLiteral("translate-turn"), body);
    const QJsonObject reply = ApiClient::asMap(response.data);
    // needsTarget counts only as the JSON boolean true; a 200 reply with needsTarget false and no
    // turn object still throws, with status 200.
    const bool usable = reply.value(QStringLiteral("needsTarget")) == QJsonValue(true)
        || reply.value(QStringLiteral("turn")).isObject();
    if (response.status != 200 || !usable)
        throw TranslateException(replyCodeOf(reply), response.status);
    co_return reply;
}

QCoro::Task<QJsonObject> TranslationApi::translateVoice(QString speaker, QString turnId)
{
    const QJsonObject body{{QStringLiteral("turnId"), turnId},
                           {QStringLiteral("speaker"), speaker},
                           {QStringLiteral("inline"), true}};
    const FunctionResponse response = co_await invokeTranslate(QStringLiteral("translate-voice"), body);
    const QJsonObject reply = ApiClient::asMap(response.data);
    // One string among the three is enough, and an empty string passes, so the caller has to look
    // at which one it got.
    const bool usable = reply.value(QStringLiteral("url")).isString() || reply.value(QStringLiteral("path")).isString()
        || reply.value(QStringLiteral("audio")).isString();
    if (response.status != 200 || !usable)
        throw TranslateException(replyCodeOf(reply), response.status);
    co_return reply;
}

QCoro::Task<QJsonObject> TranslationApi::translateFix(QString heardLanguage, QString targetLanguage, QString turnId)
{
    const QJsonObject body{{QStringLiteral("turnId"), turnId},
                           {QStringLiteral("heardLang"), heardLanguage},
                           {QStringLiteral("toLang"), targetLanguage}};
    const FunctionResponse response = co_await invokeTranslate(QStringLiteral("translate-fix"), body);
    const QJsonObject reply = ApiClient::asMap(response.data);
    if (response.status != 200 || !reply.value(QStringLiteral("turn")).isObject())
        throw TranslateException(replyCodeOf(reply), response.status);
    co_return reply;
}

QCoro::Task<QString> TranslationApi::translateSaveNote(QString myLabel, QString sessionId, QString theirLabel)
{
    const QJsonObject body{{QStringLiteral("sessionId"), sessionId},
                           {QStringLiteral("meLabel"), myLabel},
                           {QStringLiteral("themLabel"), theirLabel}};
    const FunctionResponse response = co_await m_api.invoke(QStringLiteral("translate-save-note"), body);
    const QJsonObject reply = ApiClient::asMap(response.data);
    const QJsonValue noteId = reply.value(QStringLiteral("noteId"));
    // A numeric noteId is refused too, since toString() would turn it into an empty id.
    if (response.status != 200 || !noteId.isString())
        throw TranslateException(replyCodeOf(reply), response.status);
    co_return noteId.toString();
}

void TranslationApi::warmTranslate()
{
    // Both started without waiting; each logs its own failure.
    m_api.warmUp(QStringLiteral("translate-turn"), QStringLiteral("translate"));
    m_api.warmUp(QStringLiteral("translate-voice"), QStringLiteral("translate"));
}

} // namespace corvella
