#include "domain/audio/video/video_audio_extractor.h"

#include "core/errors/error_helpers.h"
#include "ffmpeg/ffmpeg_files.h"
#include "ffmpeg/ffmpeg_job.h"
#include "logging/log.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <QCoro/QCoroSignal>

#include <algorithm>
#include <stdexcept>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("VideoExtract");

// How many later milliseconds are tried when an output name is taken.
constexpr int kNameAttempts = 1000;

// Creates the output "import-video-<ms>.<extension>" empty, so that no other extraction picks the same name,
// and answers its path. FFmpeg's finished copy replaces it.
QString reserveOutput(const QString &folder, const QString &extension)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QString path = QStringLiteral("%1/%2%3.%4")
                                 .arg(folder, VideoAudioExtractor::kOutputPrefix)
                                 .arg(now + attempt)
                                 .arg(extension);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return path;
        if (!file.exists())
            throw std::runtime_error("the temporary folder cannot be written: " + file.errorString().toStdString());
    }
    throw std::runtime_error("no free output name in the temporary folder");
}

QStringList copyArguments(const QString &input, const VideoExtractPlan &plan)
{
    return {QStringLiteral("-i"),   input,
            QStringLiteral("-map"), QStringLiteral("0:%1").arg(plan.stream.index),
            QStringLiteral("-vn"),  QStringLiteral("-sn"),
            QStringLiteral("-dn"),  QStringLiteral("-c:a"),
            QStringLiteral("copy"), QStringLiteral("-f"),
            plan.muxer};
}

} // namespace

// The extraction in progress: its FFmpeg job while one runs, and whether it was asked to stop.
struct VideoAudioExtractor::Run
{
    FfmpegJob *job = nullptr;
    bool cancelled = false;
};

VideoAudioExtractor::VideoAudioExtractor(const FfmpegRunner &runner, FolderSource temporaryFolder)
    : m_runner(runner)
    , m_temporaryFolder(std::move(temporaryFolder))
{
}

VideoAudioExtractor::~VideoAudioExtractor()
{
    cancel();
}

QCoro::Task<std::optional<VideoProbe>> VideoAudioExtractor::probe(VideoSource source)
{
    try {
        QCoro::Task<std::optional<QJsonObject>> probing = m_runner.probe(source.ffmpegInput());
        const std::optional<QJsonObject> probed = co_await std::move(probing);
        if (!probed)
            co_return std::nullopt;
        co_return VideoProbe::fromJson(*probed);
    } catch (const VideoExtractException &) {
        throw;
    } catch (...) {
        logLine(kTag, QStringLiteral("probe failed: ") + safeErrorText(std::current_exception()));
        co_return std::nullopt;
    }
}

QCoro::Task<VideoExtractResult> VideoAudioExtractor::extract(VideoSource source, VideoExtractPlan plan,
                                                            int sizeLimitMiB, Progress onProgress)
{
    // A fresh run: a cancel() made while nothing ran does not reach this one.
    const std::shared_ptr<Run> run = std::make_shared<Run>();
    m_run = run;
    QElapsedTimer elapsed;
    elapsed.start();
    // The runner is the app's, alive for as long as the app; this object may be gone when the run ends, so
    // nothing of it is used after the first wait.
    const FfmpegRunner &runner = m_runner;

    const std::optional<QString> input = ffmpeg_files::argument(source.ffmpegInput());
    if (!input)
        throw VideoExtractException(VideoExtractFailure::containerUnreadable, QStringLiteral("unusable file name"));
    const QString output = reserveOutput(m_temporaryFolder(), plan.extension);

    FfmpegRequest request;
    request.id = kTag;
    request.arguments = copyArguments(*input, plan);
    request.output = FfmpegOutput::WorkFile;
    request.outputPath = output;
    const std::unique_ptr<FfmpegJob> job = runner.createJob(std::move(request));
    const double expected = plan.expectedDurationSeconds;
    if (onProgress && expected > 0) {
        QObject::connect(job.get(), &FfmpegJob::progressed, job.get(), [onProgress, expected](double seconds) {
            // Held below 1 until the copy is verified.
            if (seconds > 0)
                onProgress(std::clamp(seconds / expected, 0.0, 0.99));
        });
    }
    run->job = job.get();
    job->start();
    if (!job->isFinished())
        co_await qCoro(job.get(), &FfmpegJob::finished);
    run->job = nullptr;
    const FfmpegResult result = job->result();

    if (run->cancelled || result.outcome == FfmpegOutcome::Cancelled) {
        QFile::remove(output);
        throw VideoExtractException(VideoExtractFailure::cancelled);
    }
    // An empty output is a run that succeeded without writing: its verification says so.
    if (!result.completed() && result.outcome != FfmpegOutcome::EmptyOutput) {
        QFile::remove(output);
        throw failureFromLog(result.log);
    }

    QCoro::Task<std::optional<QJsonObject>> probing = runner.probe(output);
    const std::optional<QJsonObject> probed = co_await std::move(probing);
    ExtractedCopy copy;
    if (probed)
        copy.probe = VideoProbe::fromJson(*probed);
    copy.bytes = QFileInfo(output).size();
    if (const std::optional<QString> failure = copyVerificationFailure(copy, plan)) {
        QFile::remove(output);
        throw VideoExtractException(VideoExtractFailure::verifyFailed, *failure);
    }
    if (copy.bytes > qint64(sizeLimitMiB) * kBytesPerMiB) {
        QFile::remove(output);
        throw VideoExtractException(VideoExtractFailure::audioTooLarge, std::nullopt, copy.bytes);
    }
    if (onProgress)
        onProgress(1.0);
    co_return VideoExtractResult{output, plan.mimeType, copy.measuredSeconds(), copy.bytes, elapsed.elapsed()};
}

bool VideoAudioExtractor::isOwnOutput(const QString &path)
{
    return path.mid(path.lastIndexOf(u'/') + 1).startsWith(kOutputPrefix);
}

void VideoAudioExtractor::cancel()
{
    if (!m_run)
        return;
    m_run->cancelled = true;
    if (m_run->job)
        m_run->job->cancel();
}

} // namespace corvella
