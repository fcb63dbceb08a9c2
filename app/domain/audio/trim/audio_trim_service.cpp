/*
 * Checks the range, the source and both paths, and only then hands FFmpeg a request, so a refused
 * trim never starts a process. The runner's outcome is reduced to true or false, and the reason
 * for a failure goes to the log alone. The argument and time helpers are static and keep no state,
 * so they can be used without a runner.
 */
#include "domain/audio/trim/audio_trim_service.h"

#include "core/errors/log_safe_text.h"
#include "core/providers/platform_providers.h"
#include "ffmpeg/ffmpeg_files.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("AudioTrim");

// Whether two names lead to the same file (through links too, when it exists).
bool sameFile(const QString &a, const QString &b)
{
    // canonicalFilePath() is empty for a file that does not exist, so it is compared only when
    // both exist; otherwise two different missing files would look the same. An output not yet
    // created is compared by absolute path.
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (first.exists() && second.exists())
        return first.canonicalFilePath() == second.canonicalFilePath();
    return first.absoluteFilePath() == second.absoluteFilePath();
}

} // namespace

const Provider<AudioTrimService> audioTrimServiceProvider{"audioTrimServiceProvider", [](ProviderScope &scope) {
    return std::make_unique<AudioTrimService>(scope.read(ffmpegRunnerProvider));
}};

AudioTrimService::AudioTrimService(const FfmpegRunner &runner)
    : m_runner(runner)
{
}

QString AudioTrimService::secondsText(qint64 milliseconds)
{
    // Whole numbers, so that 90,250 ms is exactly "90.250" whatever floating point would make of it.
    const qint64 magnitude = milliseconds < 0 ? -milliseconds : milliseconds;
    // The sign is written apart because -500 / 1000 is 0 and would lose it: -500 ms gives
    // "-0.500". The remainder is padded to three digits, so 90,050 ms gives "90.050" and not
    // "90.50".
    return QStringLiteral("%1%2.%3")
        .arg(milliseconds < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 1000)
        .arg(magnitude % 1000, 3, 10, QLatin1Char('0'));
}

QStringList AudioTrimService::trimArguments(const QString &sourceArgument, qint64 startMs, qint64 endMs)
{
    // FFmpeg applies options to the file that follows them, so the bounds must stay before "-i".
    // Both are then positions in the source: 1,500 to 4,000 ms gives a copy of about 2.5 seconds.
    return {QStringLiteral("-ss"), secondsText(startMs), QStringLiteral("-to"), secondsText(endMs),
            QStringLiteral("-i"),  sourceArgument,       QStringLiteral("-c"),  QStringLiteral("copy")};
}

QCoro::Task<bool> AudioTrimService::trim(QString source, QString output, qint64 startMs, qint64 endMs)
{
    // An empty range is refused like a reversed one: 2000..2000 returns false.
    if (startMs >= endMs) {
        logLine(kTag, QStringLiteral("invalid range: %1..%2").arg(startMs).arg(endMs));
        co_return false;
    }
    if (!QFileInfo::exists(source)) {
        logLine(kTag, QStringLiteral("source missing: ") + logSafeText(source));
        co_return false;
    }
    // Writing over the source would lose the recording the trim is cut from.
    if (sameFile(source, output)) {
        logLine(kTag, QStringLiteral("output is the source; refused: ") + logSafeText(output));
        co_return false;
    }
    const std::optional<QString> input = ffmpeg_files::argument(source);
    if (!input || output.isEmpty()) {
        logLine(kTag, QStringLiteral("paths cannot be passed to FFmpeg"));
        co_return false;
    }

    FfmpegRequest request;
    request.id = kTag;
    // The output is not among the arguments; it travels in its own field, so that the runner can
    // write to a work file first.
    request.arguments = trimArguments(*input, startMs, endMs);
    request.output = FfmpegOutput::WorkFile;
    request.outputPath = output;
    QElapsedTimer elapsed;
    elapsed.start();
    // After this wait only the coroutine's own parameters and locals are used, which is why the
    // paths are taken by value.
    const FfmpegResult result = co_await m_runner.run(std::move(request));
    switch (result.outcome) {
    case FfmpegOutcome::Completed:
        logLine(kTag, QStringLiteral("ok in %1ms — %2..%3ms → %4")
                          .arg(elapsed.elapsed())
                          .arg(startMs)
                          .arg(endMs)
                          .arg(logSafeText(output)));
        co_return true;
    case FfmpegOutcome::EmptyOutput:
        logLine(kTag, QStringLiteral("success code but empty output"));
        co_return false;
    case FfmpegOutcome::NotStarted:
        logLine(kTag, QStringLiteral("exception: ffmpeg could not be started"));
        co_return false;
    case FfmpegOutcome::Failed:
    case FfmpegOutcome::RefusedInput:
    case FfmpegOutcome::TimedOut:
    case FfmpegOutcome::Cancelled:
        logLine(kTag, QStringLiteral("failed (code=%1): %2").arg(result.exitCode).arg(logExcerpt(result.log, 8, LogEnd::first)));
        co_return false;
    }
    // Reached only with a value outside the listed outcomes. The switch has no default label, so
    // compilers can warn when a new outcome is not handled.
    co_return false;
}

void AudioTrimService::deleteTrimmed(const QString &path)
{
    // A copy that is already gone counts as deleted; a failed removal is only logged, and the
    // caller is not told.
    QFile file(path);
    if (file.exists() && !file.remove())
        logLine(kTag, QStringLiteral("deleteTrimmed failed: ") + logSafeText(file.errorString()));
}

} // namespace corvella
