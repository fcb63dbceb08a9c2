#pragma once

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace corvella {

class ChunkManager;
class ChunkManagerState;
class PanelImportMode;
class PanelPrompts;
class RecorderImportSource;
class RecordingFinishing;
class RecordingNotifier;
class RequestCounter;
class SavedNoteHandoff;
class TakePartsJoiner;
class TakeSettings;
class TranscriptionNotifier;
class TriageTimer;
class VoiceMemoLocalCopies;
class VoiceMemoNotes;
class VoiceMemoUpload;

// What the panel works with; none of it is owned and all of it outlives the panel. What is unset does nothing
// and answers "none" or false, so that a panel without styles or meeting capture still saves; unset prompts go
// to the panel's view (viewRequests).
struct RecordingPanelServices
{
    RecordingNotifier *recording = nullptr;
    TranscriptionNotifier *transcription = nullptr;
    // The audio import the panel shows the run and outcome of, and the import mode whose card it hosts; unset:
    // nothing is imported, and the card only opens and closes.
    RecorderImportSource *imports = nullptr;
    PanelImportMode *importMode = nullptr;
    // The chunk session of the current take.
    ChunkManagerState *chunks = nullptr;
    // Joins the chunks of a long take; none keeps every long take held for Retry.
    TakePartsJoiner *joiner = nullptr;
    // A new chunk session for the next take; unset makes one in the temporary folder.
    std::function<std::shared_ptr<ChunkManager>()> newChunkSession;

    // Where a saved take goes: its copy on this device, its note, its background upload, and the app around it.
    VoiceMemoLocalCopies *localCopies = nullptr;
    VoiceMemoNotes *notes = nullptr;
    VoiceMemoUpload *upload = nullptr;
    SavedNoteHandoff *handoff = nullptr;
    // The language, style and tabletop mode a take is saved with.
    TakeSettings *settings = nullptr;

    PanelPrompts *prompts = nullptr;
    // Asks for the running recording to be finished without a question (the app's quit path, a shortcut).
    RequestCounter *finishRequest = nullptr;
    // Tells the app that a requested finish runs.
    RecordingFinishing *finishing = nullptr;
    // The processing timers' one-shot timers; unset takes the event loop's.
    std::function<std::unique_ptr<TriageTimer>()> timers;

    // Whether the meeting capture has heard anything so far, and whether it had when it stopped.
    std::function<QCoro::Task<bool>()> meetingHeardSoFar;
    std::function<bool()> meetingHeardAtStop;
};

} // namespace corvella
