#pragma once

// A transcription whose step and note id the test sets, for the recorder panel's tests.

#include "domain/transcription/recording/transcription_notifier.h"

#include <optional>

namespace corvella::test {

class StagedTranscription : public TranscriptionNotifier
{
public:
    StagedTranscription() : TranscriptionNotifier(TranscriptionServices{}) {}

    void setStep(TranscriptionStep step, std::optional<QString> noteId = std::nullopt)
    {
        TranscriptionState next = state();
        next.step = step;
        next.noteId = std::move(noteId);
        setState(next);
    }

    // Steps of an append to a note, which the processing screen follows.
    void setAppendStep(TranscriptionStep step, std::optional<QString> noteId = std::nullopt)
    {
        TranscriptionState next = state();
        next.step = step;
        next.noteId = std::move(noteId);
        next.appending = true;
        setState(next);
    }

    // A failure after which some parts were transcribed and others not.
    void failPartly()
    {
        TranscriptionState next = state();
        next.step = TranscriptionStep::error;
        next.errorMessage = QStringLiteral("Some parts could not be transcribed.");
        next.partialRecoverable = true;
        setState(next);
    }
};

} // namespace corvella::test
