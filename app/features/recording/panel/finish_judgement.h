#pragma once

#include "domain/audio/metering/capture_integrity.h"

#include <chrono>

namespace corvella {

// Whether a recording about to be finished is probably a slip: under three whole seconds, or (when every
// level sample was analysed) no speech at all and nothing heard by the meeting capture. An accidental
// recording is finished without the confirmation, and then lands on the discard question.
bool looksAccidental(std::chrono::seconds elapsed, bool everSpeechDetected, bool samplingSuspended,
                     bool meetingHeardSoFar);

// What the panel knows about a recording once it has stopped.
struct FinishFacts
{
    std::chrono::seconds elapsed{0};
    bool everSpeechDetected = false;
    bool samplingSuspended = false;
    // The meeting capture heard something before it was stopped.
    bool meetingHeard = false;
    // The chunk session holds at least one committed chunk.
    bool hasChunks = false;
    // The verdict on the bytes the stop gave, judged against the duration; empty when there were none.
    AudioCaptureVerdict verdict = AudioCaptureVerdict::empty;
};

enum class FinishOutcome {
    // Join the chunks and save them; a long recording gets none of the other checks.
    saveChunked,
    // Nothing usable was captured: report it, keep nothing.
    nothingRecorded,
    save,
    // Hold the recording and ask whether to discard it.
    askNoSpeech,
    askVeryShort,
};

struct FinishJudgement
{
    FinishOutcome outcome = FinishOutcome::nothingRecorded;
    // Only part of the recording reached the file: saved anyway, with a notice once the note is open.
    bool truncated = false;

    bool operator==(const FinishJudgement &) const = default;
};

FinishJudgement judgeFinish(const FinishFacts &facts);

// The duration saved with a recording: its whole seconds, at least one.
double recordingDurationSeconds(std::chrono::seconds elapsed);

} // namespace corvella
