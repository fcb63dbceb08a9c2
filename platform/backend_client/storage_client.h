#pragma once

#include "backend_client/backend_http.h"

#include <QJsonArray>
#include <QStringList>

#include <QCoroTask>

#include <memory>

namespace corvella {

struct FileOptions
{
    QString contentType = QStringLiteral("application/octet-stream");
    // Seconds a cache may keep the object.
    QString cacheControl = QStringLiteral("3600");
    // Replace an object already stored at the path (false: the upload fails instead).
    bool upsert = false;
};

// One storage bucket. Object paths are "/"-separated; each segment is percent-encoded, and empty, "."
// and ".." segments are refused, so a path cannot leave the bucket or name another object than meant.
class StorageBucket
{
public:
    StorageBucket(std::shared_ptr<BackendHttp> http, QString bucket);

    // Uploads the bytes; gives the stored key ("<bucket>/<path>").
    QCoro::Task<QString> upload(QString path, QByteArray bytes, FileOptions options = {}) const;
    // Uploads a file, streamed from disk.
    QCoro::Task<QString> uploadFile(QString path, QString localFile, FileOptions options = {}) const;
    QCoro::Task<QByteArray> download(QString path) const;
    // A URL anyone holding it can download the object from, for expiresIn seconds.
    QCoro::Task<QUrl> createSignedUrl(QString path, int expiresIn) const;
    // Where anyone downloads the object of a public bucket; throws InvalidRequestError for a bad path.
    QUrl publicUrl(const QString &path) const;
    // Removes the objects; gives the rows of those removed.
    QCoro::Task<QJsonArray> remove(QStringList paths) const;
    // The objects directly inside a folder, by name, at most `limit` of them after skipping `offset`: one
    // {"name", "id", "metadata"} entry each, the name relative to the folder. The service answers in pages,
    // so a caller that needs every object asks again until a page comes back short.
    QCoro::Task<QJsonArray> list(QString folder, int limit, int offset) const;

    // "<bucket>/<path>" with every segment percent-encoded; throws InvalidRequestError for a bad path.
    QString encodedObjectPath(const QString &path) const;

private:
    QCoro::Task<QString> send(QString path, QByteArray bytes, std::shared_ptr<QIODevice> device,
        FileOptions options) const;

    std::shared_ptr<BackendHttp> m_http;
    QString m_bucket;
};

class StorageClient
{
public:
    explicit StorageClient(std::shared_ptr<BackendHttp> http);
    StorageBucket from(QString bucket) const { return StorageBucket(m_http, std::move(bucket)); }

private:
    std::shared_ptr<BackendHttp> m_http;
};

} // namespace corvella
