/*
 * Sends page images, documents and video links to the server and turns the JSON replies into typed
 * results. Images go out through a single invoke, and a string error in the reply becomes a
 * runtime_error. Document and video imports share invokeImport, which checks status and error
 * field, repeats failures that isImportRetryable accepts and rethrows the rest.
 */
#include "core/api/import_api.h"

#include "core/api/api_failures.h"
#include "core/errors/error_helpers.h"

#include <QJsonArray>
#include <QPointer>

namespace corvella {

ImportApi::ImportApi(ApiClient &api, QObject *parent)
    : QObject(parent)
    , m_api(api)
{
}

QCoro::Task<ImageBatchResult> ImportApi::extractTextFromImages(QString batchId, QString language,
                                                               QList<ImagePage> pages)
{
    QJsonArray list;
    for (const ImagePage &page : pages)
        list.append(QJsonObject{{QStringLiteral("imageBase64"), page.imageBase64}, {QStringLiteral("mimeType"), page.mimeType}});
    QJsonObject body{{QStringLiteral("pages"), list},
                     {QStringLiteral("language"), language},
                     {QStringLiteral("batchId"), batchId}};
    // A one-page batch carries its image twice, inside pages and at the top level of the body; any
    // other count uses pages alone.
    if (pages.size() == 1) {
        body.insert(QStringLiteral("imageBase64"), pages.first().imageBase64);
        body.insert(QStringLiteral("mimeType"), pages.first().mimeType);
    }
    const FunctionResponse response = co_await m_api.invoke(QStringLiteral("image-to-text"), body);
    const QJsonObject reply = ApiClient::asMap(response.data);
    const QJsonValue error = reply.value(QStringLiteral("error"));
    // Only a string counts as an error here. With error "busy" and no message text, the exception
    // says "busy".
    if (error.isString()) {
        const QJsonValue message = reply.value(QStringLiteral("message"));
        throw std::runtime_error((message.isString() ? message.toString() : error.toString()).toStdString());
    }
    co_return ImageBatchResult::fromJson(reply);
}

QCoro::Task<DocumentImportResult> ImportApi::importDocument(QString fileBase64, QString fileName, QString mimeType)
{
    const QJsonObject body{{QStringLiteral("fileBase64"), fileBase64},
                           {QStringLiteral("mimeType"), mimeType},
                           {QStringLiteral("fileName"), fileName}};
    const QJsonObject reply = co_await invokeImport(QStringLiteral("import-document"), body);
    co_return DocumentImportResult::fromJson(reply);
}

QCoro::Task<YouTubeImportResult> ImportApi::importYouTube(QString videoUrl)
{
    const QJsonObject body{{QStringLiteral("videoUrl"), videoUrl}};
    const QJsonObject reply = co_await invokeImport(QStringLiteral("import-youtube"), body);
    co_return YouTubeImportResult::fromJson(reply);
}

QCoro::Task<QJsonObject> ImportApi::invokeImport(QString name, QJsonObject body)
{
    QPointer<ImportApi> self(this);
    for (int attempt = 1;; ++attempt) {
        // Kept outside the handler because C++ does not allow co_await in a catch block, and the
        // retry has to wait.
        std::exception_ptr failure;
        try {
            const FunctionResponse response = co_await m_api.invoke(name, body);
            const QJsonObject reply = ApiClient::asMap(response.data);
            const QJsonValue error = reply.value(QStringLiteral("error"));
            // Success needs a 2xx status and no error value, so a 200 reply with error set takes
            // the same retry test as a failed call.
            if (response.status >= 200 && response.status <= 299 && (error.isUndefined() || error.isNull()))
                co_return reply;
            throw replyFailure(response.status, reply);
        } catch (...) {
            failure = std::current_exception();
        }
        if (attempt >= ApiClient::maxAttempts || !self || !isImportRetryable(failure))
            std::rethrow_exception(failure);
        co_await m_api.waitBeforeRetry(std::chrono::seconds(2 * attempt));
        // The object may have been destroyed during the wait; another round would read m_api
        // through a dangling this.
        if (!self)
            std::rethrow_exception(failure);
    }
}

} // namespace corvella
