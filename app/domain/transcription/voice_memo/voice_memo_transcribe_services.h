#pragma once

#include "domain/transcription/jobs/transcription_job_follower.h"
#include "domain/transcription/voice_memo/voice_memo_transcribe_environment.h"

#include <memory>

namespace corvella {

class ActiveVoiceMemoTranscribeSlot;
class NoteTextApi;
class TranscriptionApi;
class AudioEnhanceService;
class BackendClient;
class LocalAudioStore;
class NotesRepository;
class VoiceMemoSaveManager;
class VoiceMemoService;
class WakeLock;

// What a note's transcription works with; none of the pointers is owned and all outlive the notifier.
struct VoiceMemoTranscribeServices
{
    BackendClient *client = nullptr;
    TranscriptionApi *api = nullptr;
    NoteTextApi *noteText = nullptr;
    NotesRepository *notes = nullptr;
    LocalAudioStore *localAudio = nullptr;
    VoiceMemoService *voiceMemo = nullptr;
    VoiceMemoSaveManager *saves = nullptr;
    AudioEnhanceService *enhance = nullptr;
    WakeLock *wakeLock = nullptr;
    // The one transcription that may be started at a time, app-wide.
    ActiveVoiceMemoTranscribeSlot *slot = nullptr;
    // Shared by the runs of the note, which may outlive the notifier; none leaves the rest of the app untold
    // (no loaded list, the default configuration, the system's clock).
    std::shared_ptr<VoiceMemoTranscribeEnvironment> environment;
    JobFollowTiming timing;
};

} // namespace corvella
