/*
 * Mixes the captured sound of a call into the microphone's recording with FFmpeg and settles which
 * files remain. mixInto leads: it checks the capture, has the arguments built around the filter
 * graph, and runs FFmpeg into a separate file. The sources are deleted only after that file is
 * finished and has content. Failures of the run or the arguments are logged and end in the
 * microphone's path, so the caller has a recording to go on with.
 */
#include "domain/audio/meeting/meeting_mix.h"

#include "ffmpeg/ffmpeg_files.h"
#include "ffmpeg/ffmpeg_runner.h"
#include "logging/log.h"

#include <QFile>
#include <QFileInfo>

namespace corvella::meeting_mix {

namespace {

const QString meetingMixTag = QStringLiteral("MacMeetingAudio");

// The result of the removal is ignored: a file that cannot be deleted stays behind and does not
// change what mixInto answers.
void removeQuietly(const QString &path)
{
    if (!path.isEmpty() && QFileInfo::exists(path))
        QFile::remove(path);
}

} // namespace

QString graph(int offsetMs)
{
    // An offset of 250 gives "adelay=delays=250:all=1,", while 0 or less adds no delay. The all=1
    // matters because this comes before the downmix to mono: otherwise only the first channel
    // would be delayed.
    const QString delay = offsetMs < 1 ? QString() : QStringLiteral("adelay=delays=%1:all=1,").arg(offsetMs);
    return QStringLiteral("[0:a]aresample=32000,aformat=channel_layouts=mono[me];[1:a]") + delay
           + QStringLiteral("aresample=32000,aformat=channel_layouts=mono[them];"
                            "[me][them]amix=inputs=2:duration=longest:normalize=0,alimiter=limit=0.95:level=0[out]");
}

std::optional<QStringList> arguments(const QString &micPath, const QString &meetingPath, int offsetMs)
{
    const std::optional<QString> mic = ffmpeg_files::argument(micPath);
    const std::optional<QString> meeting = ffmpeg_files::argument(meetingPath);
    if (!mic || !meeting)
        return std::nullopt;
    // The input order is fixed by the graph, which reads the microphone as input 0 and delays
    // input 1.
    return QStringList{QStringLiteral("-i"), *mic, QStringLiteral("-i"), *meeting,
                       QStringLiteral("-filter_complex"), graph(offsetMs), QStringLiteral("-map"), QStringLiteral("[out]"),
                       QStringLiteral("-ac"), QStringLiteral("1"), QStringLiteral("-ar"), QStringLiteral("32000"),
                       QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-b:a"), QStringLiteral("64k")};
}

QString mixedPath(const QString &micPath)
{
    // Added to the whole name, so "take.m4a" becomes "take.m4a.mixed.m4a" and FFmpeg never writes
    // over its own input.
    return micPath + QStringLiteral(".mixed.m4a");
}

QCoro::Task<QString> mixInto(const FfmpegRunner &runner, QString micPath, MeetingCapture capture)
{
    if (capture.path.isEmpty() || !QFileInfo::exists(capture.path))
        co_return micPath;
    const QString out = mixedPath(micPath);
    const std::optional<QStringList> args = arguments(micPath, capture.path, capture.offsetMs);
    QString failure;
    if (args) {
        FfmpegRequest request;
        request.id = QStringLiteral("meeting-mix");
        request.arguments = *args;
        request.output = FfmpegOutput::WorkFile;
        request.outputPath = out;
        const FfmpegResult result = co_await runner.run(std::move(request));
        // Completion alone is not enough: a missing or empty output has size 0 and counts as a
        // failure, which keeps the microphone's file.
        if (result.outcome == FfmpegOutcome::Completed && QFileInfo(out).size() > 0) {
            removeQuietly(micPath);
            removeQuietly(capture.path);
            co_return out;
        }
        // FFmpeg's own log is preferred; the exit code is used only when that is empty.
        failure = result.log.isEmpty() ? QStringLiteral("FFmpeg exited with %1").arg(result.exitCode) : result.log;
    } else {
        failure = QStringLiteral("a path FFmpeg cannot be given");
    }
    logLine(meetingMixTag, QStringLiteral("mix failed: ") + failure);
    // Both kinds of failure meet here. When no arguments could be built, FFmpeg has not run, and a
    // missing output is simply passed over.
    removeQuietly(out);
    removeQuietly(capture.path);
    co_return micPath;
}

} // namespace corvella::meeting_mix
