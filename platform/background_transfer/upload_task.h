#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QUrl>

#include <optional>

namespace corvella {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// One file to upload as the raw body of one HTTP request, as the transfer service keeps it until it ends.
struct UploadTask
{
    QString taskId;
    // Tasks are listed by group; each user of the service keeps to its own.
    QString group;
    QUrl url;
    QByteArray method = "POST";
    // Sent with every attempt. Credentials are never part of a task: they are asked for as each attempt
    // starts (see TransferService::setAttemptHeaders), so that nothing secret is written to disk.
    HeaderList headers;
    QString filePath;
    QString mimeType = QStringLiteral("application/octet-stream");
    // Attempts made after the first one fails for a reason that may pass (no connection, 408, 429, 5xx).
    int retries = 0;
    // Honoured only where the platform can tell; here every connection may be used.
    bool requiresWiFi = false;
    // The owner's own text, handed back with every update.
    QString metaData;

    QJsonObject toJson() const;
    // None when a required value is missing or mistyped.
    static std::optional<UploadTask> fromJson(const QJsonObject &json);

    bool operator==(const UploadTask &) const = default;
};

enum class TransferStatus { enqueued, running, waitingToRetry, complete, failed, canceled, notFound };

QString transferStatusName(TransferStatus status);
// complete, failed, canceled and notFound: the task is over and no longer listed.
bool isFinalTransferStatus(TransferStatus status);

// What the transfer service reports about a task: a change of status, or how far the upload has come.
struct TransferUpdate
{
    enum class Kind { status, progress };

    UploadTask task;
    Kind kind = Kind::status;
    TransferStatus status = TransferStatus::enqueued;
    // 0 to 1; progress updates only.
    double progress = 0;
    // The final answer of the server, when one came.
    std::optional<int> responseStatusCode;
    QString responseBody;
    // Why no answer came (a dropped connection, an unreadable file).
    std::optional<QString> exceptionDescription;
    std::optional<int> exceptionHttpCode;
};

} // namespace corvella

Q_DECLARE_METATYPE(corvella::TransferUpdate)
