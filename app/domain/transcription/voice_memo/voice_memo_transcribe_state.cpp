/*
 * Builds the next state of a note's transcription from the current one and a set of changes, and
 * exposes the optional fields to QML. A state is not altered here: copyWith fills a fresh one
 * field by field and returns it. The private readers turn an absent value into an invalid
 * QVariant, which QML sees as undefined.
 */
#include "domain/transcription/voice_memo/voice_memo_transcribe_state.h"

namespace corvella::voice_memo_transcribe {

namespace {

template<class T>
std::optional<T> changed(const NullableChange<T> &change, const std::optional<T> &current)
{
    // Two levels of absence meet here: no producer keeps the current value, while a producer that
    // returns none clears it.
    return change ? change() : current;
}

template<class T>
QVariant variantOf(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

} // namespace

bool isRunning(VoiceMemoTranscribeStep step)
{
    return step == VoiceMemoTranscribeStep::preparing || step == VoiceMemoTranscribeStep::transcribing
        || step == VoiceMemoTranscribeStep::refining;
}

VoiceMemoTranscribeState VoiceMemoTranscribeState::copyWith(const VoiceMemoTranscribeChanges &changes) const
{
    VoiceMemoTranscribeState next;
    // The changes carry no note id, so a copy stays with its note.
    next.noteId = noteId;
    // The step can't be cleared, so a plain optional is enough and needs no producer.
    next.step = changes.step.value_or(step);
    next.errorMessage = changed(changes.errorMessage, errorMessage);
    next.startedAt = changed(changes.startedAt, startedAt);
    next.jobId = changed(changes.jobId, jobId);
    next.completedChunks = changed(changes.completedChunks, completedChunks);
    next.totalChunks = changed(changes.totalChunks, totalChunks);
    next.statusMessage = changed(changes.statusMessage, statusMessage);
    next.prepareProgress = changed(changes.prepareProgress, prepareProgress);
    return next;
}

std::optional<double> VoiceMemoTranscribeState::jobProgress() const
{
    // Worked out from the two counts at each call, so it can't drift from them.
    return scaledChunkProgress(completedChunks, totalChunks);
}

QVariant VoiceMemoTranscribeState::errorMessageValue() const { return variantOf(errorMessage); }
QVariant VoiceMemoTranscribeState::startedAtValue() const { return variantOf(startedAt); }
QVariant VoiceMemoTranscribeState::jobIdValue() const { return variantOf(jobId); }
QVariant VoiceMemoTranscribeState::statusMessageValue() const { return variantOf(statusMessage); }
QVariant VoiceMemoTranscribeState::prepareProgressValue() const { return variantOf(prepareProgress); }
QVariant VoiceMemoTranscribeState::jobProgressValue() const { return variantOf(jobProgress()); }

} // namespace corvella::voice_memo_transcribe
