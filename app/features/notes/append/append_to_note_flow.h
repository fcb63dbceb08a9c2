#pragma once

// Appending a recording to a note from its page: the append sheet records, the processing screen transcribes
// the recording and joins it below the note's text, and the note is then fetched again.

#include "features/notes/append/append_recording_sheet_state.h"
#include "domain/notes/models/note.h"

#include <QPointer>

#include <QCoroTask>

#include <chrono>
#include <functional>

namespace corvella {

class ProviderScope;

struct AppendServices
{
    // Shows the sheet over the state and completes once it closed.
    std::function<QCoro::Task<>(AppendRecordingSheetState *sheet)> showSheet;
    std::function<QCoro::Task<>(std::chrono::milliseconds)> wait;
    // The processing screen: true once the note holds the new recording.
    std::function<QCoro::Task<bool>(QByteArray audio, double durationSeconds, Note note)> openProcessing;
    std::function<QCoro::Task<>(QString noteId)> refreshOne;
    std::function<void(QString message)> showError;
};

// The pause between the sheet closing and the processing screen opening.
inline constexpr std::chrono::milliseconds kProcessingDelay{300};

// Runs the whole append; `page` going away stops it before the next step.
QCoro::Task<> startAppendRecording(AppendServices services, AppendRecorder *recorder, QPointer<QObject> page, Note note);

// Puts the "append" action on the note page.
void installAppendRecording(ProviderScope &scope);

} // namespace corvella
