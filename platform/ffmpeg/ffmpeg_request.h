#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace corvella {

// Where a job's output goes.
enum class FfmpegOutput {
    // A file: FFmpeg writes a work file beside the target ("name.tmp.ext"), renamed over the target when the
    // run completes with a non-empty file, removed otherwise. Readers never see a half-written target.
    WorkFile,
    // Straight to the target. Only for a recording encoder: if the app dies mid-take, the encoder sees its input
    // close, completes the file itself, and the file is found by its own name at the next start.
    Direct,
    // Raw bytes on standard output, handed to the caller as they come (FfmpegJob::outputAvailable). No progress
    // lines then, since standard output carries the data.
    StandardOutput,
    // No file: the arguments end the command themselves (such as "-f null -"); used for analysis runs.
    None,
};

// One FFmpeg run. The runner adds the flags every run shares ("-hide_banner -nostats -progress pipe:1", "-nostdin"
// unless the job is fed, "-y") and the output argument; arguments never pass through a shell.
struct FfmpegRequest
{
    // Names the run in logs and for cancel(id). Not required to be unique; cancel(id) stops every run with it.
    QString id;
    // Everything between the shared flags and the output, with every file written as fileArgument(path).
    QStringList arguments;
    FfmpegOutput output = FfmpegOutput::None;
    // The target for WorkFile and Direct.
    QString outputPath;
    // Standard input stays open for FfmpegJob::writeInput (for PCM fed by the app, "-i pipe:0").
    bool feedsStandardInput = false;
    // Killed after this long; none when unset.
    std::optional<std::chrono::milliseconds> timeout;
    // The probed length of the input in seconds. When set, the output stops at that length and a margin
    // (ffmpeg_inputs::decodeSecondsFor), so that a file whose header lies cannot keep a run going; for
    // FfmpegOutput::None the caller's arguments end the command and carry their own "-t".
    std::optional<double> inputSeconds;
};

enum class FfmpegOutcome {
    Completed,
    // FFmpeg exited with a failure status or crashed.
    Failed,
    // FFmpeg exited 0 without writing anything to the target.
    EmptyOutput,
    TimedOut,
    Cancelled,
    // The program could not be started, or the request named a file that cannot be passed on.
    NotStarted,
    // FFmpeg refused an input whose format is not one of the plain formats it may read
    // (ffmpeg_inputs::allowedDemuxers), such as a playlist that names other files.
    RefusedInput,
};

struct FfmpegResult
{
    FfmpegOutcome outcome = FfmpegOutcome::NotStarted;
    int exitCode = -1;
    // FFmpeg's own log (standard error), the last part when it grows long.
    QString log;
    // The target once written (WorkFile, Direct); empty otherwise.
    QString outputPath;

    bool completed() const { return outcome == FfmpegOutcome::Completed; }
    // "completed", "failed (exit 1)", "timed out" ... for log lines.
    QString describe() const;
};

} // namespace corvella
