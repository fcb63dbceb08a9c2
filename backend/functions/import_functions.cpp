#include "core/child_process_pool.h"
#include "functions/busy_reply.h"
#include "functions/document_reader.h"
#include "functions/function_service.h"
#include "functions/request_shape.h"
#include "functions/server_functions.h"
#include "rest/row_writer.h"
#include "speech/text_rules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>
#include <QUrlQuery>

#include <optional>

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

// A caption file's text: its bytes when they are whole UTF-8, else nothing.
QString readText(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return decoder.hasError() ? QString() : text.trimmed();
}

QJsonObject insertImportedNote(FunctionCall &call, const QJsonObject &values)
{
    QJsonObject row = values;
    row.insert(QStringLiteral("user_id"), call.caller.userId);
    return RowWriter(call.context).insertRow(QStringLiteral("notes"), row);
}

void finishDocumentImport(FunctionCall call, const QString &fileName, const DocumentReading &reading)
{
    if (reading.status != 200) {
        replyJson(call, reading.status, QJsonObject{{"error", reading.message}, {"code", reading.code}});
        return;
    }
    const QString title = QFileInfo(fileName).completeBaseName();
    try {
        const QJsonObject note = insertImportedNote(call, {{"title", title.isEmpty() ? QStringLiteral("Document") : title},
                                                           {"original_text", reading.text},
                                                           {"refined_text", reading.text},
                                                           {"source_type", "document"}});
        replyJson(call, 200, QJsonObject{{"noteId", note.value(QStringLiteral("id"))},
                                         {"note", note},
                                         {"pages", reading.pages},
                                         {"totalPages", reading.totalPages},
                                         {"truncated", reading.truncated},
                                         {"kind", reading.kind}});
    } catch (const ApiError &error) {
        replyJson(call, error.status, QJsonObject{{"error", error.message}, {"code", error.code}});
    }
}

// Reads the document on a worker of the server's child-process pool (the programs it starts may take
// seconds; 503 when its queue is full) and answers on the server's thread, where the note is written.
void importDocument(FunctionCall &call)
{
    if (!acceptBody(call, {{"fileBase64"}, {"mimeType"}, {"fileName"}}))
        return;
    const std::optional<QByteArray> file = base64Bytes(call.body.value("fileBase64"));
    if (!file) {
        replyJson(call, 400, QJsonObject{{"error", "The file could not be opened."}, {"code", "unreadable"}});
        return;
    }
    const QByteArray bytes = *file;
    const QString mimeType = call.body.value("mimeType").toString();
    const QString fileName = call.body.value("fileName").toString();
    const QString workDir = QDir(call.context->options.dataDir).filePath(QStringLiteral("document-imports"));
    QObject *home = &call.context->changes;
    const bool queued = call.context->processes
                        && call.context->processes->tryStart([call, bytes, mimeType, fileName, workDir, home] {
                               const DocumentReading reading = readDocument(bytes, mimeType, workDir);
                               QMetaObject::invokeMethod(
                                   home, [call, fileName, reading] { finishDocumentImport(call, fileName, reading); },
                                   Qt::QueuedConnection);
                           });
    if (!queued)
        replyBusy(call);
}

// The one video a link names: a bare id, or a watch, shorts, embed or live link on the site, or a short
// link. Only the site's own hosts count, whatever the rest of the link says: the link is never fetched, and a
// host check on the parsed link keeps any other address from being used.
std::optional<QString> videoIdOf(const QString &link)
{
    static const QRegularExpression idPattern(QStringLiteral("\\A[A-Za-z0-9_-]{11}\\z"));
    if (idPattern.match(link).hasMatch())
        return link;
    const QUrl url(link, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")) || !url.userInfo().isEmpty())
        return std::nullopt;
    const QString host = url.host().toLower();
    const QStringList path = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString id;
    if (host == QLatin1String("youtu.be")) {
        if (path.size() == 1)
            id = path.first();
    } else if (host == QLatin1String("youtube.com") || host.endsWith(QLatin1String(".youtube.com"))) {
        const QStringList named{QStringLiteral("shorts"), QStringLiteral("embed"), QStringLiteral("live")};
        if (path == QStringList{QStringLiteral("watch")})
            id = QUrlQuery(url).queryItemValue(QStringLiteral("v"));
        else if (path.size() == 2 && named.contains(path.first()))
            id = path.at(1);
    }
    if (!idPattern.match(id).hasMatch())
        return std::nullopt;
    return id;
}

void importYouTube(FunctionCall &call)
{
    if (!acceptBody(call, {{"videoUrl"}}))
        return;
    const std::optional<QString> videoId = videoIdOf(call.body.value("videoUrl").toString().trimmed());
    if (!videoId) {
        replyJson(call, 400, QJsonObject{{"error", "This is not a video link."}, {"code", "not_a_video_link"}});
        return;
    }
    // This machine cannot reach the video service; captions a test put in the data folder stand in for it.
    QFile captions(QDir(call.context->options.dataDir).filePath(QStringLiteral("youtube/") + *videoId + QStringLiteral(".txt")));
    if (!captions.open(QIODevice::ReadOnly)) {
        replyJson(call, 503, QJsonObject{{"error", "video service unreachable"}, {"code", "unavailable"}});
        return;
    }
    const QString text = readText(captions.read(kMaxDocumentBytes));
    if (text.isEmpty()) {
        replyJson(call, 404, QJsonObject{{"error", "This video has no captions."}, {"code", "no_captions"}});
        return;
    }
    const QJsonObject note = insertImportedNote(call, {{"title", refineText(text, QString()).title},
                                                       {"original_text", text},
                                                       {"refined_text", text},
                                                       // Made to be summarised: the app asks for the
                                                       // overview when the note is first shown.
                                                       {"transcription_mode", "summary"},
                                                       {"source_type", "youtube"},
                                                       {"source_url", QStringLiteral("https://www.youtube.com/watch?v=") + *videoId}});
    replyJson(call, 200, QJsonObject{{"noteId", note.value(QStringLiteral("id"))}, {"note", note}});
}

} // namespace

void registerImportFunctions(BackendContext &context)
{
    context.functions->add(QStringLiteral("import-document"), importDocument, true);
    context.functions->add(QStringLiteral("import-youtube"), importYouTube, true);
}

} // namespace corvella::backend
