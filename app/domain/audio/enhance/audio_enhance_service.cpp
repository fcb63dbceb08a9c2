/*
 * Builds FFmpeg command lines for audio files, runs them and turns each outcome into a path, a
 * verdict or none. The five enhance methods only fill in a Job and hand it to run(), which writes
 * the output next to the input. validate() and probe() produce no file, and
 * shrinkImportForUpload() drives its own job because it must be able to cancel from a progress
 * report. The FFmpeg jobs built here share kJobId, which is what cancelActive() relies on. The
 * runner is held by reference and must outlive the service.
 */
#include "domain/audio/enhance/audio_enhance_service.h"

#include "core/errors/log_safe_text.h"
#include "ffmpeg/ffmpeg_files.h"
#include "logging/exception_text.h"
#include "logging/log.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <QCoro/QCoroSignal>

#include <algorithm>
#include <memory>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("AudioEnhance");

QString tagged(const QString &tag)
{
    return kTag + u'/' + tag;
}

// Progress as a fraction of the expected output, held below 1 until the job's result says it is done.
std::function<void(double)> fractionReporter(AudioEnhanceService::Progress onProgress, double expectedSeconds)
{
    // Without a usable length there is no fraction to report, so the result is an empty function.
    // The negated comparison also catches NaN.
    if (!onProgress || !(expectedSeconds > 0))
        return {};
    return [onProgress = std::move(onProgress), expectedSeconds](double processedSeconds) {
        // With 120 seconds expected, 30 processed gives 0.25 and 130 gives 0.99.
        if (processedSeconds > 0)
            onProgress(std::clamp(processedSeconds / expectedSeconds, 0.0, 0.99));
    };
}

// Makes a fresh, empty file with the prefix and extension in the folder and answers its name. The name is
// unique and created by this process alone, so nobody else's file is overwritten or read back.
std::optional<QString> reserveFile(const QString &folder, const QString &prefix, const QString &extension)
{
    QTemporaryFile file(folder + u'/' + prefix + QStringLiteral("XXXXXX.") + extension);
    // Otherwise the file would be deleted when this function returns, and the reserved name would
    // be free again.
    file.setAutoRemove(false);
    if (!file.open())
        return std::nullopt;
    return file.fileName();
}

} // namespace

AudioEnhanceService::AudioEnhanceService(const FfmpegRunner &runner, ConfigSource config, FolderSource temporaryFolder)
    : m_runner(runner)
    , m_config(std::move(config))
    , m_temporaryFolder(std::move(temporaryFolder))
{
}

QString AudioEnhanceService::outputPathFor(const QString &inputPath, const QString &suffix, const QString &extension)
{
    // The dot is looked for in the file's name only: a dot in a folder name is no extension.
    const qsizetype nameStart = inputPath.lastIndexOf(u'/') + 1;
    const qsizetype dot = inputPath.lastIndexOf(u'.');
    // In "/a/rec_1.m4a" the name starts at 3 and the dot is at 8, so the base is "/a/rec_1".
    // "/a.b/rec" and "/a/.rec" are kept whole, because their last dot is not after the start of
    // the name.
    const QString base = dot > nameStart ? inputPath.left(dot) : inputPath;
    return base + u'.' + suffix + u'.' + extension;
}

QCoro::Task<std::optional<QString>> AudioEnhanceService::enhance(QString inputPath, bool tabletop)
{
    Job job;
    // The chain depends on the configuration at this moment; a later change does not affect a job
    // already built.
    job.chain = singleFileChain(m_config(), tabletop);
    job.tag = tabletop ? QStringLiteral("enhance/tabletop") : QStringLiteral("enhance/closetalk");
    co_return co_await run(std::move(inputPath), std::move(job));
}

QCoro::Task<std::optional<QString>> AudioEnhanceService::enhanceToMp3(QString inputPath, Progress onProgress,
                                                                      bool tabletop, double sourceSeconds)
{
    // One copy serves both the chain and the expected length, so the progress is measured against
    // the chain that really runs.
    const AppConfig config = m_config();
    Job job;
    job.chain = singleFileChain(config, tabletop);
    job.format = Format::mp3;
    job.tag = tabletop ? QStringLiteral("enhanceMp3/tabletop") : QStringLiteral("enhanceMp3/closetalk");
    job.onProgress = std::move(onProgress);
    job.expectedOutputSeconds = expectedOutputSeconds(config, tabletop, sourceSeconds);
    co_return co_await run(std::move(inputPath), std::move(job));
}

QCoro::Task<std::optional<QString>> AudioEnhanceService::enhanceForChunk(QString inputPath)
{
    Job job;
    // The chunk chain is fixed and takes nothing from the remote configuration. Format and suffix
    // stay at the Job defaults, m4a and "enh".
    job.chain = enhance_filters::chunk;
    job.tag = QStringLiteral("enhance/chunk");
    co_return co_await run(std::move(inputPath), std::move(job));
}

QCoro::Task<std::optional<QString>> AudioEnhanceService::enhanceForPlayback(QString inputPath, Progress onProgress,
                                                                            double sourceSeconds)
{
    Job job;
    job.chain = enhance_filters::playback;
    job.format = Format::mp3;
    job.tag = QStringLiteral("enhance/playback");
    job.outputSuffix = QStringLiteral("playback");
    job.onProgress = std::move(onProgress);
    // The output is expected to last as long as the source, so progress is measured against the
    // source length.
    job.expectedOutputSeconds = sourceSeconds;
    co_return co_await run(std::move(inputPath), std::move(job));
}

QCoro::Task<std::optional<QString>> AudioEnhanceService::enhanceWithOverride(QString inputPath,
                                                                             EnhanceConfigOverride settings)
{
    Job job;
    job.chain = chainFromOverride(settings);
    // The output has the same name as that of enhanceToMp3() for the same input, so the later of
    // the two replaces the earlier. No progress callback is set, so nothing is reported.
    job.format = Format::mp3;
    job.tag = QStringLiteral("enhance/playground");
    co_return co_await run(std::move(inputPath), std::move(job));
}

// The shared path of the enhance methods: check the input, clear the old output, run FFmpeg, and
// answer the output path only for a completed job. The other outcomes are logged and answered with
// none.
QCoro::Task<std::optional<QString>> AudioEnhanceService::run(QString inputPath, Job job)
{
    const QString tag = tagged(job.tag);
    if (!QFileInfo::exists(inputPath)) {
        logLine(tag, QStringLiteral("input missing: ") + logSafeText(inputPath));
        co_return std::nullopt;
    }
    const bool mp3 = job.format == Format::mp3;
    const QString outputPath = outputPathFor(inputPath, job.outputSuffix, mp3 ? QStringLiteral("mp3")
                                                                              : QStringLiteral("m4a"));
    const std::optional<QString> input = ffmpeg_files::argument(inputPath);
    if (!input || outputPath == inputPath) {
        logLine(tag, QStringLiteral("input cannot be processed: ") + logSafeText(inputPath));
        co_return std::nullopt;
    }
    // An output of an earlier run is never mistaken for this run's (the runner clears the work file itself).
    QFile stale(outputPath);
    if (stale.exists() && !stale.remove())
        logLine(tag, QStringLiteral("stale output cleanup failed: ") + logSafeText(stale.errorString()));

    FfmpegRequest request;
    request.id = kJobId;
    request.arguments = {QStringLiteral("-i"), *input};
    // An empty chain leaves the filter option out altogether, because FFmpeg does not accept an
    // empty filter; the audio is then only re-encoded.
    if (!job.chain.isEmpty())
        request.arguments << QStringLiteral("-af") << job.chain;
    // The MP3 bitrate is read from the configuration here, not taken from the Job, so it applies
    // alike to each MP3 variant.
    request.arguments << (mp3 ? mp3CodecFlags(m_config().uploadAudioKbps) : m4aCodecFlags());
    request.output = FfmpegOutput::WorkFile;
    request.outputPath = outputPath;

    QElapsedTimer elapsed;
    elapsed.start();
    const FfmpegResult result =
        co_await m_runner.run(std::move(request), fractionReporter(std::move(job.onProgress), job.expectedOutputSeconds));
    // There is no default branch, so the compiler can warn when an outcome is added and not
    // handled here.
    switch (result.outcome) {
    case FfmpegOutcome::Completed:
        logLine(tag, QStringLiteral("ok in %1ms → %2").arg(elapsed.elapsed()).arg(logSafeText(outputPath)));
        co_return outputPath;
    case FfmpegOutcome::EmptyOutput:
        logLine(tag, QStringLiteral("success code but empty output"));
        break;
    case FfmpegOutcome::Cancelled:
        logLine(tag, QStringLiteral("cancelled"));
        break;
    case FfmpegOutcome::NotStarted:
        logLine(tag, QStringLiteral("exception: ffmpeg could not be started"));
        break;
    case FfmpegOutcome::Failed:
    // These three share one message, since the exit code and the end of FFmpeg's log are what
    // tells them apart.
    case FfmpegOutcome::RefusedInput:
    case FfmpegOutcome::TimedOut:
        logLine(tag, QStringLiteral("failed (code=%1): %2").arg(result.exitCode).arg(logExcerpt(result.log, 5, LogEnd::last)));
        break;
    }
    co_return std::nullopt;
}

QCoro::Task<ValidationVerdict> AudioEnhanceService::validate(QString path)
{
    const QString tag = tagged(QStringLiteral("validate"));
    // A check that is switched off, or a file that is not there, counts as ok; the caller cannot
    // tell this from a measured ok.
    if (!m_config().ffmpegValidatorEnabled || !QFileInfo::exists(path))
        co_return ValidationVerdict::ok;
    const std::optional<QString> input = ffmpeg_files::argument(path);
    if (!input)
        co_return ValidationVerdict::ok;

    FfmpegRequest request;
    request.id = kJobId;
    // The null output decodes the whole file and discards the sound. Only the filters' text in the
    // log is wanted, so the request names no output file.
    request.arguments = {QStringLiteral("-i"),   *input,           QStringLiteral("-af"), kValidationFilters,
                         QStringLiteral("-f"),   QStringLiteral("null"), QStringLiteral("-")};
    const FfmpegResult result = co_await m_runner.run(std::move(request));
    if (result.outcome == FfmpegOutcome::NotStarted) {
        logLine(tag, QStringLiteral("exception: ffmpeg could not be started; allowing upload"));
        co_return ValidationVerdict::ok;
    }
    // This includes a check stopped by cancelActive(), which therefore also answers ok.
    if (!result.completed()) {
        logLine(tag, QStringLiteral("probe failed code=%1; allowing upload").arg(result.exitCode));
        co_return ValidationVerdict::ok;
    }
    const std::optional<double> lufs = integratedLoudness(result.log);
    if (!lufs) {
        logLine(tag, QStringLiteral("no LUFS in log; allowing upload"));
        co_return ValidationVerdict::ok;
    }
    logLine(tag, QStringLiteral("integrated=%1 LUFS").arg(*lufs));
    // For example, -45 LUFS gives tooQuiet and -20 gives ok.
    co_return verdictForLoudness(*lufs);
}

QCoro::Task<std::optional<AudioProbe>> AudioEnhanceService::probe(QString path)
{
    const QFileInfo file(path);
    if (!file.exists())
        co_return std::nullopt;
    const std::optional<QJsonObject> probed = co_await m_runner.probe(path);
    if (!probed)
        co_return std::nullopt;
    // The size is taken from a new QFileInfo, because the first one may hold values cached before
    // the wait. The path is a by-value parameter so that it is still there after the suspension.
    co_return audioProbeFrom(*probed, QFileInfo(path).size());
}

// Reserves a file in the temporary folder, encodes into it and keeps it only when it is enough
// smaller than the source. Once the file is reserved, each path that does not return it must reach
// the removal at the end.
QCoro::Task<std::optional<QString>> AudioEnhanceService::shrinkImportForUpload(QString inputPath, int kbps,
                                                                               Progress onProgress,
                                                                               CancelQuery shouldCancel,
                                                                               double sourceSeconds)
{
    const QString tag = tagged(QStringLiteral("importShrink"));
    const QFileInfo source(inputPath);
    const std::optional<QString> input = ffmpeg_files::argument(inputPath);
    if (!source.exists() || !input)
        co_return std::nullopt;
    std::optional<QString> outputPath;
    // The folder callback may throw, and the exception is caught here so that the caller sees none
    // instead.
    try {
        outputPath = reserveFile(m_temporaryFolder(), QStringLiteral("import_shrink_"), QStringLiteral("mp3"));
    } catch (...) {
        logLine(tag, QStringLiteral("exception: ") + logSafeText(currentExceptionText()));
        co_return std::nullopt;
    }
    if (!outputPath) {
        logLine(tag, QStringLiteral("exception: no work file in the temporary folder"));
        co_return std::nullopt;
    }

    // The limit depends on the source length; the same value goes into the request and into the
    // log text on a timeout.
    const std::chrono::seconds timeout = import_shrink::timeout(sourceSeconds);
    FfmpegRequest request;
    request.id = kJobId;
    // Mapping the first audio stream, together with -vn, keeps cover pictures and further audio
    // tracks out of the MP3. A kbps of 32 becomes "32k".
    request.arguments = {QStringLiteral("-i"),  *input,          QStringLiteral("-vn"),        QStringLiteral("-map"),
                         QStringLiteral("0:a:0"), QStringLiteral("-ac"), QStringLiteral("1"), QStringLiteral("-ar"),
                         QStringLiteral("16000"), QStringLiteral("-c:a"), QStringLiteral("libmp3lame"),
                         QStringLiteral("-b:a"),  QString::number(kbps) + u'k'};
    request.output = FfmpegOutput::WorkFile;
    request.outputPath = *outputPath;
    request.timeout = timeout;

    std::unique_ptr<FfmpegJob> job = m_runner.createJob(std::move(request));
    const std::function<void(double)> report = fractionReporter(std::move(onProgress), sourceSeconds);
    // The lambda needs a plain pointer, as the unique_ptr stays in this coroutine and keeps the
    // job alive until its result is read.
    FfmpegJob *running = job.get();
    // Connected before start() so that no early report is missed. The job is also the context
    // object, so the connection ends with it. Cancelling is only noticed when a report arrives,
    // and that report is not passed on as progress.
    QObject::connect(running, &FfmpegJob::progressed, running, [running, shouldCancel, report](double seconds) {
        if (shouldCancel && shouldCancel()) {
            running->cancel();
            return;
        }
        if (report)
            report(seconds);
    });
    QElapsedTimer elapsed;
    elapsed.start();
    job->start();
    // A job can be finished by the time start() returns. Its signal would then already have been
    // sent, and waiting for it would never end.
    if (!job->isFinished())
        co_await qCoro(running, &FfmpegJob::finished);
    const FfmpegResult result = job->result();

    if (result.completed()) {
        const qint64 shrunk = QFileInfo(*outputPath).size();
        // A completed encode can still be refused: the original is then the better upload, and the
        // copy is removed below.
        if (import_shrink::worthKeeping(shrunk, source.size())) {
            logLine(tag, QStringLiteral("ok in %1ms → %2 bytes").arg(elapsed.elapsed()).arg(shrunk));
            co_return outputPath;
        }
        logLine(tag, QStringLiteral("not worth it: %1 of %2 bytes").arg(shrunk).arg(source.size()));
    } else if (result.outcome == FfmpegOutcome::TimedOut) {
        logLine(tag, QStringLiteral("timed out after ") + import_shrink::durationText(timeout));
    } else if (result.outcome == FfmpegOutcome::Cancelled) {
        logLine(tag, QStringLiteral("cancelled"));
    } else {
        logLine(tag, QStringLiteral("failed (code=%1): %2").arg(result.exitCode).arg(logExcerpt(result.log, 5, LogEnd::last)));
    }
    // Reached after a failure, a timeout, a cancel or too small a saving; the reserved file exists
    // since reserveFile() and would otherwise stay in the folder.
    QFile::remove(*outputPath);
    co_return std::nullopt;
}

void AudioEnhanceService::cancelActive()
{
    // Does not wait for the jobs to end. A waiting enhance or shrink call learns of the cancel
    // from its job's result and answers none.
    m_runner.cancel(kJobId);
}

void AudioEnhanceService::dispose(const QString &path)
{
    QFile file(path);
    // A file that is already gone is no error, so disposing of the same path twice is harmless. A
    // failed removal is only logged.
    if (file.exists() && !file.remove())
        logLine(kTag, QStringLiteral("dispose failed: ") + logSafeText(file.errorString()));
}

} // namespace corvella
