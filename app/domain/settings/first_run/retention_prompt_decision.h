#pragma once

#include <chrono>
#include <optional>

namespace corvella {

// Whether the keep-recordings prompt should ask this user.
enum class RetentionPromptDecision { ask, notYet, skipForever };

// An instant in UTC to the microsecond, as the backend reports creation times.
using UtcMicroseconds = std::chrono::sys_time<std::chrono::microseconds>;

// Accounts made from this moment on (2026-09-08 00:00:00 UTC) choose their retention when they sign up.
UtcMicroseconds retentionOptInSince();

// Pure: a chosen retention or an account made since the opt-in never needs the prompt; otherwise it asks
// once the user has a recorded note (hasRecordedNote is none while the notes are not loaded).
RetentionPromptDecision retentionPromptDecision(std::optional<UtcMicroseconds> profileCreatedAt,
                                                std::optional<int> retentionDays, std::optional<bool> hasRecordedNote);

} // namespace corvella
