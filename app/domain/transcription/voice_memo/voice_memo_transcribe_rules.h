#pragma once

#include "core/errors/network_verdict.h"
#include "core/services/app_config.h"

#include <QString>

#include <exception>
#include <optional>

namespace corvella {

struct LocalAudioEntry;

// The decisions of a voice memo's transcription that depend only on what they are given.
namespace voice_memo_transcribe_rules {

// Recordings up to this long (effective duration) travel inline; longer ones go through storage.
inline constexpr double kInlineLimitSeconds = 180.0;

enum class Route { cloudJob, freshUploadJob, inlineRequest };

// The note's stored copy serves exactly when the recording is not trimmed and the path is present.
bool useCloudCopyForTranscription(const std::optional<QString> &cloudPath, bool trimmed);
// The cloud copy's job whatever the length; else inline up to the limit, a job on a fresh upload above it.
Route chooseRoute(const std::optional<QString> &cloudPath, bool trimmed, double effectiveSeconds);
// Without a cloud look-up (a file given by the caller): inline up to the limit, else a fresh upload.
Route chooseFileRoute(double effectiveSeconds);

// "vm:<noteId>:<trimStartMs>-<trimEndMs>", 0 for a missing bound; the same on every route.
QString idempotencyKey(const QString &noteId, std::optional<qint64> trimStartMs, std::optional<qint64> trimEndMs);

// "audio/mpeg" for a name ending in ".mp3" in any case, else "audio/mp4".
QString mimeTypeForPath(const QString &path);
// The language sent and written: "NONE" for an empty choice.
QString sentLanguage(const QString &language);

// Whether the title is still one the app gave the memo: empty, or starting with the default voice-memo title
// of either app language up to its dash. A title of the user's own is never replaced.
bool isDefaultVoiceMemoTitle(const QString &title);

// Whether the save pipeline's playback copy can be sent as it is: an untrimmed, close-talk recording, a
// configuration whose enhancement would make the same copy, and a copy that is complete on disk.
bool canReusePlaybackCopy(const LocalAudioEntry &entry, const AppConfig &config, bool playbackCopyComplete);

// The text a person reads for a failed run: by whether the error may pass and the network verdict.
QString friendlyError(const std::exception_ptr &error, NetworkStatus verdict);

// The whole percent of a preparation to publish (0..99, halves away from zero).
int preparePercent(double fraction);

} // namespace voice_memo_transcribe_rules
} // namespace corvella
