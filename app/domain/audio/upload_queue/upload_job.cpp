/*
 * Turns an upload job into a JSON object and back. Both directions must agree on the keys and on
 * the kind and status names, so renaming one makes maps written earlier unreadable or changes
 * their meaning. Reading is strict about ids, paths and duration, where it throws
 * UploadJobFormatError, and falls back to a default for the other fields.
 */
#include "domain/audio/upload_queue/upload_job.h"

#include "core/models/json_read.h"

#include <QJsonValue>

namespace corvella {

namespace {

QString requiredText(const QJsonObject &map, const QString &key)
{
    const QJsonValue value = map.value(key);
    // A missing key, null or another type throws; an empty string is text and passes.
    if (!value.isString())
        throw UploadJobFormatError(("\"" + key + "\" is missing or not text").toStdString());
    return value.toString();
}

} // namespace

QString uploadKindName(UploadKind kind)
{
    return kind == UploadKind::audioImport ? QStringLiteral("audioImport") : QStringLiteral("voiceMemo");
}

QString uploadJobStatusName(UploadJobStatus status)
{
    switch (status) {
    case UploadJobStatus::pending:
        return QStringLiteral("pending");
    case UploadJobStatus::finalizing:
        return QStringLiteral("finalizing");
    case UploadJobStatus::failed:
        return QStringLiteral("failed");
    }
    // Reached only with a value outside the enum; fromMap() falls back to the same status for a
    // name it does not know.
    return QStringLiteral("pending");
}

UploadJob UploadJob::copyWith(UploadJobStatus newStatus, std::optional<int> newAttempts) const
{
    UploadJob copy = *this;
    copy.status = newStatus;
    // Tests whether a count was given, not whether it is above zero: with 2 attempts,
    // copyWith(failed) keeps 2, while copyWith(pending, 0) sets 0.
    if (newAttempts)
        copy.attempts = *newAttempts;
    return copy;
}

QJsonObject UploadJob::toMap() const
{
    return QJsonObject{
        {QStringLiteral("taskId"), taskId},
        {QStringLiteral("kind"), uploadKindName(kind)},
        {QStringLiteral("noteId"), noteId},
        {QStringLiteral("userId"), userId},
        {QStringLiteral("localPath"), localPath},
        {QStringLiteral("storagePath"), storagePath},
        {QStringLiteral("durationSeconds"), durationSeconds},
        {QStringLiteral("isMp3"), isMp3},
        {QStringLiteral("status"), uploadJobStatusName(status)},
        {QStringLiteral("attempts"), attempts},
        {QStringLiteral("createdAt"), createdAt.toLocalIsoText()},
    };
}

UploadJob UploadJob::fromMap(const QJsonObject &map, const Timestamp &now)
{
    UploadJob job;
    job.taskId = requiredText(map, QStringLiteral("taskId"));
    // Any other text, or no "kind" at all, reads as a voice memo.
    job.kind = map.value(QStringLiteral("kind")).toString() == QStringLiteral("audioImport") ? UploadKind::audioImport
                                                                                            : UploadKind::voiceMemo;
    job.noteId = requiredText(map, QStringLiteral("noteId"));
    job.userId = requiredText(map, QStringLiteral("userId"));
    job.localPath = requiredText(map, QStringLiteral("localPath"));
    job.storagePath = requiredText(map, QStringLiteral("storagePath"));
    const QJsonValue duration = map.value(QStringLiteral("durationSeconds"));
    // JSON has one number type, so a whole number such as 12 passes too; the text "12" throws.
    if (!duration.isDouble())
        throw UploadJobFormatError("\"durationSeconds\" is missing or not a number");
    job.durationSeconds = duration.toDouble();
    job.isMp3 = map.value(QStringLiteral("isMp3")).toBool(false);
    const QString status = map.value(QStringLiteral("status")).toString();
    // An unknown or missing status becomes pending, so the job is kept rather than refused.
    job.status = status == QStringLiteral("finalizing") ? UploadJobStatus::finalizing
        : status == QStringLiteral("failed")            ? UploadJobStatus::failed
                                                        : UploadJobStatus::pending;
    const QJsonValue attempts = map.value(QStringLiteral("attempts"));
    // A missing count, or one stored as text such as "3", starts again at 0 instead of throwing.
    job.attempts = attempts.isDouble() ? int(jsonread::truncatedInteger(attempts)) : 0;
    const std::optional<Timestamp> createdAt = Timestamp::tryParse(map.value(QStringLiteral("createdAt")).toString());
    // The caller's time stands in for a missing or unreadable one, so such a job counts as just
    // created.
    job.createdAt = createdAt.value_or(now);
    return job;
}

} // namespace corvella
