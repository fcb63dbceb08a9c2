/*
 * Decides from the account's age, its retention and its notes whether to ask about keeping
 * recordings.
 */
#include "domain/settings/first_run/retention_prompt_decision.h"

namespace corvella {

UtcMicroseconds retentionOptInSince()
{
    using namespace std::chrono;
    return sys_days{year{2026} / September / 8};
}

RetentionPromptDecision retentionPromptDecision(std::optional<UtcMicroseconds> profileCreatedAt,
                                                std::optional<int> retentionDays, std::optional<bool> hasRecordedNote)
{
    // Any stored value counts as a choice, 0 and negative numbers included.
    if (retentionDays)
        return RetentionPromptDecision::skipForever;
    // An account made exactly at the cutoff is skipped; an unknown creation time falls through to
    // the notes.
    if (profileCreatedAt && *profileCreatedAt >= retentionOptInSince())
        return RetentionPromptDecision::skipForever;
    return hasRecordedNote.value_or(false) ? RetentionPromptDecision::ask : RetentionPromptDecision::notYet;
}

} // namespace corvella
