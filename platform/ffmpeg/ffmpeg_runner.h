#pragma once

#include "ffmpeg/ffmpeg_job.h"
#include "ffmpeg/ffmpeg_probe.h"
#include "ffmpeg/ffmpeg_request.h"

#include <QJsonObject>
#include <QProcess>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace corvella {

// The one way the app and the stand-in backend run FFmpeg and FFprobe: argument lists, never a shell; files as
// "file:" arguments; every input pinned to the one file it names (ffmpeg_inputs); work files published only
// when complete. Safe to share between threads: jobs live in the
// thread that made them, and cancel() reaches them from any thread.
class FfmpegRunner
{
public:
    struct Programs
    {
        QString ffmpeg = QStringLiteral("ffmpeg");
        QString ffprobe = QStringLiteral("ffprobe");
    };

    FfmpegRunner();
    explicit FfmpegRunner(Programs programs);
    ~FfmpegRunner();
    FfmpegRunner(const FfmpegRunner &) = delete;
    FfmpegRunner &operator=(const FfmpegRunner &) = delete;

    // Whether both programs are found on the search path (or are the paths given).
    bool isAvailable() const;

    // A job in the calling thread, not yet started: connect to it, then call start(). The caller owns it;
    // destroying a running job kills it and removes its work file.
    std::unique_ptr<FfmpegJob> createJob(FfmpegRequest request) const;

    // Runs to the end in the calling thread's event loop.
    QCoro::Task<FfmpegResult> run(FfmpegRequest request, std::function<void(double)> onProgress = {}) const;

    // Runs to the end, blocking the calling thread (it spins a local event loop). For worker threads only.
    FfmpegResult runHere(FfmpegRequest request, std::function<void(const QByteArray &)> onOutput = {},
                         std::function<void(double)> onProgress = {}) const;

    // Stops every running job with this id, or every job of this runner.
    void cancel(const QString &id) const;
    void cancelAll() const;

    // "ffprobe -v error -of json -show_format -show_streams" of the one file, with its protocols and demuxers
    // pinned (ffmpeg_inputs): the parsed object, or why there is none (a playlist or script is refused).
    QCoro::Task<FfmpegProbe> inspect(QString path, std::chrono::milliseconds timeout = std::chrono::seconds(30)) const;
    FfmpegProbe inspectHere(const QString &path, std::chrono::milliseconds timeout = std::chrono::seconds(30)) const;

    // The same, as the parsed object alone: none when the file does not probe (missing, not media, refused,
    // time-out).
    QCoro::Task<std::optional<QJsonObject>> probe(QString path,
                                                  std::chrono::milliseconds timeout = std::chrono::seconds(30)) const;
    std::optional<QJsonObject> probeHere(const QString &path,
                                         std::chrono::milliseconds timeout = std::chrono::seconds(30)) const;

    // The probed duration of the format in seconds, when it has one.
    static std::optional<double> durationSeconds(const QJsonObject &probe);

private:
    struct Registry;
    QStringList probeArguments(const QString &path, bool *ok) const;
    static FfmpegProbe probeOf(QProcess &finished);

    Programs m_programs;
    std::shared_ptr<Registry> m_registry;
};

} // namespace corvella
