#pragma once

#include "domain/audio/video/video_extract_errors.h"

#include <QString>

#include <optional>

namespace corvella {

struct AppConfig;

// The checks and texts of taking a file into the audio import: which files are taken, their MIME type, the
// size limits and the texts the import sheet shows. "MB" in texts is 1,048,576 bytes.
namespace import_intake {

inline constexpr qint64 kMiB = 1024 * 1024;
// Without the worker that splits large files, nothing above this is sent.
inline constexpr int kCeilingWithoutWorkerMb = 80;
// Audio taken out of a video may be this large when shrinking will make it smaller afterwards.
inline constexpr int kShrinkableVideoAudioMb = 2048;

// The text after the last "." of a name, in lower case; none for a name without ".".
std::optional<QString> extensionOf(const QString &name);
// mp3, m4a, mp4, wav, aac, flac, ogg, webm; mov and m4v too when video import is on.
bool isAcceptedName(const QString &name, bool videoImportEnabled);
// The MIME type sent with a file of this name; "audio/mpeg" for an ending not in the table.
QString mimeTypeFor(const QString &name);

int uploadLimitMb(const AppConfig &config);
// The limit, held to 80 MB unless the worker that splits large files is on.
int uploadCeilingMb(const AppConfig &config);
// The largest audio a video may give: the ceiling, or 2048 MB when shrinking will make it smaller.
int videoAudioLimitMb(const AppConfig &config);
bool willShrink(const AppConfig &config, qint64 bytes, double seconds);
qint64 estimatedUploadBytes(const AppConfig &config, qint64 bytes, double seconds);
// Why a file of this size and length cannot be sent, or none when it can.
std::optional<QString> sizeProblem(const AppConfig &config, qint64 bytes, double seconds);

// "4 GB", "1.5 GB", "800 MB": the largest video that is opened.
QString sourceLimitText(int maxSourceMb);
// The tip on exporting only the audio, chosen by the video's name.
QString exportHintFor(const QString &videoName);

// What the user is told when a video's audio cannot be used.
struct VideoFailureReport
{
    QString message;
    std::optional<QString> hint;
    // The analytics reason.
    QString reason;
};
// What a file whose audio cannot be read is told: a video whose container cannot be read, and a file of a
// format that names other media (a playlist), which is never read.
QString unreadableMediaText();
VideoFailureReport videoFailureReport(VideoExtractFailure failure, const AppConfig &config, const QString &videoName,
                                      std::optional<qint64> audioBytes);

// Megabytes for the notes and the extracting card: one decimal below 10, none from 10 on ("7.4", "23").
QString megabytesText(qint64 bytes);
// The chosen-file card's size: "23.4 MB" from one MB on, else "812 KB".
QString sizeText(qint64 bytes);
// "45s", "3m 5s", "1h 2m 3s"; the whole length is rounded to seconds first, so 179.6 s reads "3m 0s".
QString lengthText(double seconds);

// Texts of the intake, in the app language.
QString pickFailedText();
QString sharedFileFailedText();
QString unsupportedTypeText();
QString checkingDurationText();
QString noDurationText();

} // namespace import_intake

} // namespace corvella
