#pragma once

#include "core/api/api_client.h"
#include "core/api/api_records.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <QCoroTask>

namespace corvella {

// Notes made from outside material: photographed pages, documents and videos. Documents and videos retry
// (ApiClient::maxAttempts attempts, waits of 2 s and 4 s).
class ImportApi : public QObject
{
    Q_OBJECT
public:
    explicit ImportApi(ApiClient &api, QObject *parent = nullptr);

    QCoro::Task<ImageBatchResult> extractTextFromImages(QString batchId, QString language, QList<ImagePage> pages);
    QCoro::Task<DocumentImportResult> importDocument(QString fileBase64, QString fileName, QString mimeType);
    QCoro::Task<YouTubeImportResult> importYouTube(QString videoUrl);

private:
    // A call under the import retry; the reply as a JSON object.
    QCoro::Task<QJsonObject> invokeImport(QString name, QJsonObject body);

    ApiClient &m_api;
};

} // namespace corvella
