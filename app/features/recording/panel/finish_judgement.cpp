/*
 * Judges a recording twice from the same silence and length tests: looksAccidental while it may
 * still be running, and judgeFinish on the facts gathered after the stop.
 */
#include "features/recording/panel/finish_judgement.h"

#include <algorithm>

namespace corvella {

namespace {

constexpr std::chrono::seconds shortestKeptRecording{3};

// Without level sampling throughout, silence proves nothing: a recording made in the background is kept.
bool heardNothing(bool everSpeechDetected, bool samplingSuspended, bool meetingHeard)
{
    return !samplingSuspended && !everSpeechDetected && !meetingHeard;
}

} // namespace

bool looksAccidental(std::chrono::seconds elapsed, bool everSpeechDetected, bool samplingSuspended,
                     bool meetingHeardSoFar)
{
    // Three seconds exactly is long enough, as the test is strict; 2 s counts as a slip even if
    // speech was heard.
    if (elapsed < shortestKeptRecording)
        return true;
    return heardNothing(everSpeechDetected, samplingSuspended, meetingHeardSoFar);
}

FinishJudgement judgeFinish(const FinishFacts &facts)
{
    // The order decides: a silent 2 s take without chunks gets askNoSpeech, not askVeryShort, and
    // truncated is passed on only when the take is saved outright.
    if (facts.hasChunks)
        return {FinishOutcome::saveChunked, false};
    if (facts.verdict == AudioCaptureVerdict::empty)
        return {FinishOutcome::nothingRecorded, false};
    const bool truncated = facts.verdict == AudioCaptureVerdict::truncated;
    if (heardNothing(facts.everSpeechDetected, facts.samplingSuspended, facts.meetingHeard))
        return {FinishOutcome::askNoSpeech, false};
    if (facts.elapsed < shortestKeptRecording)
        return {FinishOutcome::askVeryShort, false};
    return {FinishOutcome::save, truncated};
}

double recordingDurationSeconds(std::chrono::seconds elapsed)
{
    // A take of 0 s is stored as 1.0, one of 7 s as 7.0.
    return std::max(1.0, static_cast<double>(elapsed.count()));
}

} // namespace corvella
