#pragma once

#include "core/models/audio_import_state.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace corvella::import_run {

// Chosen files up to this size are sent inside the request; larger ones go through storage.
inline constexpr qint64 kInlineLimitBytes = 5'242'880;
// The loudness check decodes the whole file, so it runs only up to this size.
inline constexpr qint64 kValidationLimitBytes = 12'582'912;
inline constexpr const char *kBucket = "audio-recordings";
// How far back the search for an import job looks after a lost reply, and at start-up.
inline constexpr qint64 kLostReplyWindowSeconds = 300;
inline constexpr qint64 kStartupWindowSeconds = 1800;

inline bool sendsInline(qint64 sourceBytes) { return sourceBytes <= kInlineLimitBytes; }
inline bool runsValidation(qint64 sourceBytes) { return sourceBytes <= kValidationLimitBytes; }

// The same file, size and length always give the same key, so a retry never makes a second job.
QString idempotencyKey(const QString &userId, const QString &fileName, qint64 bytes, double seconds);

// The name sent with a smaller MP3 copy: the name without its last extension, then ".mp3".
QString shrunkUploadName(const QString &fileName);

// Only A-Z, a-z, 0-9, ".", "_" and "-" survive; a name that would be empty or a folder step becomes "_".
QString storageSafeName(const QString &name);

// "<userId>/imports/<ms>/<safe name>": one folder per upload, under the user's own folder.
QString storagePath(const QString &userId, qint64 epochMs, const QString &uploadName);
QString uploadTaskId(qint64 epochMs);

// A job in parts that stopped part-way; none for a job of one part or a row that does not tell.
std::optional<ChunkedRecoveryContext> recoveryContext(const QJsonObject &row, const std::optional<QString> &jobId = {});

// A reply's or a row's text under `key`; none when it is missing, not text, or empty.
std::optional<QString> nonEmptyText(const QJsonObject &object, const char *key);

// The cut-off of a job search window, as the UTC text the query sends.
QString windowStart(const QDateTime &now, qint64 windowSeconds);

// The texts of the run and of a followed job.
QString sessionExpiredText();
QString preparingText();
QString shrinkingText(int percent);
QString uploadingText();
QString transcribingAndRefiningText();
QString noteCreatedText();
QString transcriptionFailedText();
QString processingText();
QString transcribingText();
QString refiningText();
QString processingFailedText();
QString skippingText();
QString resumingText();

} // namespace corvella::import_run
