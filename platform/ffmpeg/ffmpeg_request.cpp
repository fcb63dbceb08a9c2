/*
 * Puts the outcome of a run into a short phrase for the log; only a failed run carries its exit
 * code.
 */
#include "ffmpeg/ffmpeg_request.h"

namespace corvella {

QString FfmpegResult::describe() const
{
    // With no default case, compilers can warn when a new outcome is not handled. The empty string
    // below is left for values outside the enum.
    switch (outcome) {
    case FfmpegOutcome::Completed:
        return QStringLiteral("completed");
    case FfmpegOutcome::Failed:
        return QStringLiteral("failed (exit %1)").arg(exitCode);
    case FfmpegOutcome::EmptyOutput:
        return QStringLiteral("wrote nothing");
    case FfmpegOutcome::TimedOut:
        return QStringLiteral("timed out");
    case FfmpegOutcome::Cancelled:
        return QStringLiteral("cancelled");
    case FfmpegOutcome::NotStarted:
        return QStringLiteral("not started");
    case FfmpegOutcome::RefusedInput:
        return QStringLiteral("refused an input of a format it may not read");
    }
    return QString();
}

} // namespace corvella
