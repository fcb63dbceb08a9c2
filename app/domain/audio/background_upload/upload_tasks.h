#pragma once

#include "background_transfer/upload_task.h"
#include "domain/audio/upload_queue/upload_job.h"

#include <QString>

#include <functional>
#include <optional>

namespace corvella {

// How the uploads of recordings and imports are built as transfer tasks: a raw-body POST of the file to
// <backend>/storage/v1/object/audio-recordings/<object path>, with the public key, no overwrite and an hour of
// caching, in the group "corvella_uploads" with 5 retries. The token is added as each attempt starts.
struct UploadTaskTarget
{
    // SUPABASE_URL and SUPABASE_ANON_KEY.
    QString backendUrl;
    QString anonKey;
    // Puts the fallback route in front of a URL when one is in use.
    std::function<QString(const QString &)> rewriteUrl;
};

inline constexpr const char *kUploadGroup = "corvella_uploads";
inline constexpr int kUploadRetries = 5;

// The object's URL. Throws std::invalid_argument for an object path with an empty, "." or ".." segment; the
// other segments are percent-encoded, so a path names exactly one object of the bucket.
QString uploadUrlFor(const UploadTaskTarget &target, const QString &storagePath);

UploadTask voiceMemoUploadTask(const UploadTaskTarget &target, const UploadJob &job);
UploadTask importUploadTask(const UploadTaskTarget &target, const QString &localPath, const QString &mimeType,
                            const QString &storagePath, const QString &taskId);

// The metadata of a voice-memo task, keys in the order "kind", "noteId", "storagePath", "durationSeconds",
// "isMp3".
QString voiceMemoTaskMetadata(const UploadJob &job);

// The job of a voice-memo task that landed while the queue had none for it: only from metadata naming a
// voice memo whose note id is UUID text and whose object lies under the signed-in user's folder. The job is
// finalizing, has no local file and was created at `now`. Throws std::invalid_argument for metadata that is
// not a JSON object.
std::optional<UploadJob> rebuildLandedJob(const UploadTask &task, const QString &userId, const Timestamp &now);

} // namespace corvella
