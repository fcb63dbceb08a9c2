/*
 * Derives new transcription states from old ones and turns part counts into a progress share.
 */
#include "domain/transcription/recording/transcription_state.h"

#include <algorithm>

namespace corvella {

namespace {

// Tells "leave alone" from "set to none": an empty producer returns the current value, while a
// producer returning nullopt clears the field.
template<class T>
std::optional<T> changed(const NullableChange<T> &change, const std::optional<T> &current)
{
    return change ? change() : current;
}

} // namespace

TranscriptionState TranscriptionState::copyWith(const TranscriptionStateChanges &changes) const
{
    // Starts from defaults, not from a copy of this state, so a field added to the struct must be
    // carried over here too or every change would reset it.
    TranscriptionState next;
    next.step = changes.step.value_or(step);
    next.errorMessage = changed(changes.errorMessage, errorMessage);
    next.noteId = changed(changes.noteId, noteId);
    next.statusMessage = changes.statusMessage.value_or(statusMessage);
    next.lowVolumeDetected = changes.lowVolumeDetected.value_or(lowVolumeDetected);
    next.partialRecoverable = changes.partialRecoverable.value_or(partialRecoverable);
    next.completedChunks = changed(changes.completedChunks, completedChunks);
    next.totalChunks = changed(changes.totalChunks, totalChunks);
    next.appending = changes.appending.value_or(appending);
    return next;
}

std::optional<double> scaledChunkProgress(std::optional<int> completed, std::optional<int> total)
{
    if (!total || *total < 1)
        return std::nullopt;
    // Clamping keeps odd counts in range: 12 done of 10 counts as 10 and gives 0.95, while 3 of 4
    // gives 0.7125.
    const int done = std::clamp(completed.value_or(0), 0, *total);
    return std::clamp(double(done) / double(*total) * 0.95, 0.0, 0.95);
}

std::optional<double> TranscriptionState::chunkProgress() const
{
    return scaledChunkProgress(completedChunks, totalChunks);
}

QVariant TranscriptionState::chunkProgressValue() const
{
    const std::optional<double> progress = chunkProgress();
    return progress ? QVariant(*progress) : QVariant();
}

} // namespace corvella
