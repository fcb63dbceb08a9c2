/*
 * Builds the transfer tasks for voice memos and imports, and turns a landed memo task back into a
 * queue job. Both builders start from the same base task and add their own id, type and metadata.
 * The memo metadata written here is what rebuildLandedJob reads later, so the keys on the two
 * sides must stay in step.
 */
#include "domain/audio/background_upload/upload_tasks.h"

#include "core/sync/pending_text_notes.h"
#include "domain/audio/voice_memo/voice_memo_service.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QUrl>

#include <stdexcept>

namespace corvella {

namespace {

// One JSON value as text, so that the metadata can keep its keys in a fixed order.
QString jsonText(const QJsonValue &value)
{
    // The value is wrapped in an array to be serialized and the two brackets are cut off again:
    // ["a"] gives "a", with its quotes and escapes kept.
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

UploadTask baseTask(const UploadTaskTarget &target, const QString &storagePath, const QString &filePath)
{
    UploadTask task;
    task.group = QString::fromLatin1(kUploadGroup);
    task.url = QUrl(uploadUrlFor(target, storagePath), QUrl::StrictMode);
    task.method = "POST";
    task.headers = {{"apikey", target.anonKey.toUtf8()}, {"x-upsert", "false"}, {"cache-control", "3600"}};
    task.filePath = filePath;
    task.retries = kUploadRetries;
    task.requiresWiFi = false;
    return task;
}

} // namespace

QString uploadUrlFor(const UploadTaskTarget &target, const QString &storagePath)
{
    QStringList segments;
    for (const QString &segment : storagePath.split(QLatin1Char('/'))) {
        // split() keeps empty parts, so an empty path and a leading, trailing or doubled slash are
        // all refused here. Percent-encoding leaves dots alone, so ".." would otherwise reach the
        // URL and could lead to another object.
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String(".."))
            throw std::invalid_argument("the object path has an empty, \".\" or \"..\" segment");
        // Encoded one by one so that the joining slashes stay separators: "u1/a b.m4a" becomes
        // "u1/a%20b.m4a".
        segments.append(QString::fromLatin1(QUrl::toPercentEncoding(segment)));
    }
    const QString url = target.backendUrl + QStringLiteral("/storage/v1/object/")
                      + QString::fromLatin1(VoiceMemoService::kBucket) + QLatin1Char('/') + segments.join(QLatin1Char('/'));
    return target.rewriteUrl ? target.rewriteUrl(url) : url;
}

QString voiceMemoTaskMetadata(const UploadJob &job)
{
    // One arg() call with all four texts replaces the markers in a single pass; with chained calls
    // a "%2" inside a note id would be taken for a marker.
    return QStringLiteral("{\"kind\":\"voiceMemo\",\"noteId\":%1,\"storagePath\":%2,\"durationSeconds\":%3,\"isMp3\":%4}")
        .arg(jsonText(job.noteId), jsonText(job.storagePath), jsonText(job.durationSeconds), jsonText(job.isMp3));
}

UploadTask voiceMemoUploadTask(const UploadTaskTarget &target, const UploadJob &job)
{
    UploadTask task = baseTask(target, job.storagePath, job.localPath);
    task.taskId = job.taskId;
    task.mimeType = VoiceMemoService::contentTypeFor(job.isMp3);
    task.metaData = voiceMemoTaskMetadata(job);
    return task;
}

UploadTask importUploadTask(const UploadTaskTarget &target, const QString &localPath, const QString &mimeType,
                            const QString &storagePath, const QString &taskId)
{
    UploadTask task = baseTask(target, storagePath, localPath);
    task.taskId = taskId;
    task.mimeType = mimeType;
    task.metaData = QStringLiteral("{\"kind\":\"audioImport\",\"taskId\":%1}").arg(jsonText(taskId));
    return task;
}

std::optional<UploadJob> rebuildLandedJob(const UploadTask &task, const QString &userId, const Timestamp &now)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(task.metaData.toUtf8(), &error);
    if (!document.isObject())
        throw std::invalid_argument("the task's metadata is not a JSON object");
    const QJsonObject meta = document.object();
    const QJsonValue storagePath = meta.value("storagePath");
    const QString noteId = meta.value("noteId").toString();
    // The slash after the user id keeps user "ab" from matching a path under "abc/".
    if (meta.value("kind").toString() != QLatin1String("voiceMemo") || !storagePath.isString() || userId.isEmpty()
        || !storagePath.toString().startsWith(userId + QLatin1Char('/')) || !isUuidToken(noteId)) {
        return std::nullopt;
    }
    UploadJob job;
    job.taskId = task.taskId;
    job.kind = UploadKind::voiceMemo;
    job.noteId = noteId;
    job.userId = userId;
    job.storagePath = storagePath.toString();
    // A missing or non-numeric duration reads as 0 and does not stop the rebuild.
    job.durationSeconds = meta.value("durationSeconds").toDouble();
    job.isMp3 = meta.value("isMp3").toBool(false);
    job.status = UploadJobStatus::finalizing;
    job.attempts = 0;
    job.createdAt = now;
    return job;
}

} // namespace corvella
