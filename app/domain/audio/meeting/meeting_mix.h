#pragma once

#include "domain/audio/recorder/mac_meeting_audio.h"

#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <optional>

namespace corvella {

class FfmpegRunner;

// How the computer's own sound of a call is mixed into the microphone's take with FFmpeg.
namespace meeting_mix {

// The filter graph: both inputs at 32 kHz mono, the meeting input delayed by offsetMs when it began later,
// summed without normalising over the longer input, peaks limited to 0.95 of full scale. The limiter keeps
// the level it limits to ("level=0"): by default it would scale the result back up to full scale.
QString graph(int offsetMs);

// The arguments between the runner's shared flags and the output: each input one "file:" argument, so that
// no character of a path can become an option. None when a path cannot be passed on at all.
std::optional<QStringList> arguments(const QString &micPath, const QString &meetingPath, int offsetMs);

// Where the mix of micPath goes.
QString mixedPath(const QString &micPath);

// Mixes capture into micPath and answers the file whose bytes make the recording: the mix, with the
// microphone and meeting files removed; or micPath itself, with the meeting file and any partial mix removed,
// when the meeting file is missing (then nothing is run or removed) or the mix failed.
QCoro::Task<QString> mixInto(const FfmpegRunner &runner, QString micPath, MeetingCapture capture);

} // namespace meeting_mix

} // namespace corvella
