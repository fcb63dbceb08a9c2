#pragma once

#include "core/models/timestamp.h"

#include <QJsonObject>
#include <QString>

#include <optional>
#include <stdexcept>

namespace corvella {

// A stored upload job could not be read: a required key is missing or has the wrong type.
class UploadJobFormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

enum class UploadKind { voiceMemo, audioImport };
enum class UploadJobStatus { pending, finalizing, failed };

QString uploadKindName(UploadKind kind);
QString uploadJobStatusName(UploadJobStatus status);

// One queued upload of a recording to the backend's storage; immutable.
struct UploadJob
{
    // Id of the transfer task; for a voice memo the note id.
    QString taskId;
    UploadKind kind = UploadKind::voiceMemo;
    QString noteId;
    // Owner: listings and reconciling take only the signed-in user's jobs.
    QString userId;
    // The file to upload; empty in a job rebuilt from a task that has landed.
    QString localPath;
    // Object path in the bucket "audio-recordings".
    QString storagePath;
    double durationSeconds = 0;
    // MP3, else AAC in MP4.
    bool isMp3 = false;
    UploadJobStatus status = UploadJobStatus::pending;
    // Failed transfers of this job.
    int attempts = 0;
    Timestamp createdAt;

    UploadJob copyWith(UploadJobStatus newStatus, std::optional<int> newAttempts = {}) const;

    // The stored form: kind and status by name, createdAt as local ISO text without a zone.
    QJsonObject toMap() const;
    // Unmatched kind or status names read as voiceMemo and pending; a missing isMp3, attempts or createdAt as
    // false, 0 and `now` (as does a createdAt that does not parse); a real attempts count is cut off. Throws
    // UploadJobFormatError for a missing or mistyped required key.
    static UploadJob fromMap(const QJsonObject &map, const Timestamp &now);

    bool operator==(const UploadJob &) const = default;
};

} // namespace corvella
