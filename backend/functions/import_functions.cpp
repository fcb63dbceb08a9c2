#include "functions/function_service.h"
#include "functions/request_shape.h"
#include "functions/server_functions.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QStringDecoder>
#include <QUrl>

namespace corvella::backend {
namespace {

using T = KeyShape::Type;

std::optional<QByteArray> base64Bytes(const QJsonValue &value)
{
    const auto decoded = QByteArray::fromBase64Encoding(value.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        return std::nullopt;
    return decoded.decoded;
}

QJsonObject noteFor(const QString &noteId, const QString &userId, const QString &title, const QString &text)
{
    return QJsonObject{{"id", noteId}, {"user_id", userId}, {"title", title}, {"original_text", text}, {"refined_text", text}};
}

// The stand-in "reader" of pages and documents: bytes that are UTF-8 text are the text; anything else is
// described.
QString readText(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return decoder.hasError() ? QString() : text.trimmed();
}

void imageToText(FunctionCall &call)
{
    if (!acceptBody(call, {{"pages", T::List}, {"imageBase64", T::Text, false}, {"mimeType", T::Text, false},
                           {"language"}, {"batchId"}}))
        return;
    const QJsonArray pages = call.body.value("pages").toArray();
    if (pages.isEmpty() || pages.size() > 30) {
        replyJson(call, 400, QJsonObject{{"error", "bad_pages"}, {"message", "Send from 1 to 30 pages."}});
        return;
    }
    QStringList texts;
    QJsonArray outcomes;
    int failed = 0;
    for (int index = 0; index < pages.size(); ++index) {
        const QJsonObject page = pages.at(index).toObject();
        const std::optional<QByteArray> image = base64Bytes(page.value("imageBase64"));
        const bool typed = page.value("mimeType").toString().startsWith(QLatin1String("image/"));
        const QString text = image && typed ? readText(*image) : QString();
        QJsonObject outcome{{"index", index}, {"ok", !text.isEmpty()}, {"chars", text.size()}, {"rotated", false}};
        if (text.isEmpty()) {
            ++failed;
            outcome.insert("reason", image && typed ? "no_text" : "unreadable");
        } else {
            texts.append(text);
        }
        outcomes.append(outcome);
    }
    if (texts.isEmpty()) {
        replyJson(call, 200, QJsonObject{{"error", "no_text"}, {"message", "No text was found in the photos."}});
        return;
    }
    replyJson(call, 200, QJsonObject{{"text", texts.join(QStringLiteral("\n\n"))},
                                     {"pagesFailed", failed},
                                     {"scanId", call.body.value("batchId")},
                                     {"pagesRead", pages.size() - failed},
                                     {"pages", outcomes}});
}

void importDocument(FunctionCall &call)
{
    if (!acceptBody(call, {{"fileBase64"}, {"mimeType"}, {"fileName"}}))
        return;
    const std::optional<QByteArray> file = base64Bytes(call.body.value("fileBase64"));
    if (!file) {
        replyJson(call, 400, QJsonObject{{"error", "The file could not be opened."}, {"code", "unreadable"}});
        return;
    }
    if (file->size() > 20 * 1024 * 1024) {
        replyJson(call, 413, QJsonObject{{"error", "The file is too large."}, {"code", "too_large"}});
        return;
    }
    const QString mimeType = call.body.value("mimeType").toString();
    if (!mimeType.startsWith(QLatin1String("text/"))) {
        replyJson(call, 415, QJsonObject{{"error", "This kind of document is not supported."}, {"code", "unsupported"}});
        return;
    }
    const QString text = readText(*file);
    if (text.isEmpty()) {
        replyJson(call, 422, QJsonObject{{"error", "The document holds no text."}, {"code", "no_text"}});
        return;
    }
    const QString title = QFileInfo(call.body.value("fileName").toString()).completeBaseName();
    const QString noteId = stableId({call.caller.userId, title, text});
    replyJson(call, 200, QJsonObject{{"noteId", noteId},
                                     {"note", noteFor(noteId, call.caller.userId, title, text)},
                                     {"pages", 1},
                                     {"totalPages", 1},
                                     {"truncated", false},
                                     {"kind", "text"}});
}

void importYouTube(FunctionCall &call)
{
    if (!acceptBody(call, {{"videoUrl"}}))
        return;
    const QUrl url(call.body.value("videoUrl").toString(), QUrl::StrictMode);
    const QString host = url.host().toLower();
    const bool video = url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"))
        && (host == QLatin1String("youtu.be") || host == QLatin1String("youtube.com") || host.endsWith(QLatin1String(".youtube.com")));
    if (!video) {
        replyJson(call, 400, QJsonObject{{"error", "This is not a video link."}, {"code", "not_a_video_link"}});
        return;
    }
    const QString noteId = stableId({call.caller.userId, url.toString()});
    replyJson(call, 200, QJsonObject{{"noteId", noteId},
                                     {"note", noteFor(noteId, call.caller.userId, QStringLiteral("Video notes"),
                                                      QStringLiteral("Captions of %1").arg(url.toString()))}});
}

} // namespace

void registerImportFunctions(BackendContext &context)
{
    context.functions->add(QStringLiteral("image-to-text"), imageToText, true);
    context.functions->add(QStringLiteral("import-document"), importDocument, true);
    context.functions->add(QStringLiteral("import-youtube"), importYouTube, true);
}

} // namespace corvella::backend
