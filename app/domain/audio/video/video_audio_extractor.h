#pragma once

#include "domain/audio/video/video_extract_errors.h"
#include "domain/audio/video/video_extract_plan.h"
#include "domain/audio/video/video_probe.h"
#include "ffmpeg/ffmpeg_runner.h"

#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace corvella {

// The audio copied out of a video, verified.
struct VideoExtractResult
{
    QString path;
    QString mimeType;
    // Measured on the copy.
    double durationSeconds = 0;
    qint64 bytes = 0;
    // From the start of extract() to the end of the verification.
    qint64 elapsedMs = 0;
};

// Copies the sound of an imported video into a small audio file without re-encoding it, and checks the copy
// before the import flow uploads it. Outputs are "import-video-<ms>.<extension>" in the app's private
// temporary folder and belong to the caller once extract() returns; a failed extraction leaves none behind.
// The import flow makes one extractor and runs one extraction at a time on it; outputs nobody took are
// VideoOutputHousekeeping's to remove.
class VideoAudioExtractor
{
public:
    // Fraction done, 0 to 1; 1 only once the copy is verified.
    using Progress = std::function<void(double fraction)>;
    // The app's private temporary folder; may throw when it cannot be made.
    using FolderSource = std::function<QString()>;

    VideoAudioExtractor(const FfmpegRunner &runner, FolderSource temporaryFolder);
    // Stops a running extraction; its task then ends with cancelled.
    ~VideoAudioExtractor();
    VideoAudioExtractor(const VideoAudioExtractor &) = delete;
    VideoAudioExtractor &operator=(const VideoAudioExtractor &) = delete;

    // The file's streams, or none when it does not probe (the import flow then reports containerUnreadable).
    QCoro::Task<std::optional<VideoProbe>> probe(VideoSource source);

    // Copies the planned stream out and verifies it. Throws VideoExtractException: cancelled, noSpace,
    // containerUnreadable (FFmpeg failed, with the end of its log), verifyFailed, or audioTooLarge when the
    // copy is over `sizeLimitMiB`.
    QCoro::Task<VideoExtractResult> extract(VideoSource source, VideoExtractPlan plan, int sizeLimitMiB,
                                            Progress onProgress = {});

    // Stops the running extraction. Nothing happens to a later one when none runs.
    void cancel();

    // Whether a file is an output of an extraction, by its name.
    static bool isOwnOutput(const QString &path);

    static inline const QString kOutputPrefix = QStringLiteral("import-video-");

private:
    struct Run;

    const FfmpegRunner &m_runner;
    FolderSource m_temporaryFolder;
    // Shared with the running extraction's task, which may outlive a call to cancel() or this object.
    std::shared_ptr<Run> m_run;
};

} // namespace corvella
