#pragma once

#include "core/errors/network_verdict.h"
#include "core/services/app_config.h"
#include "domain/audio/metrics/transcription_metrics_collector.h"
#include "domain/notes/models/note.h"
#include "domain/transcription/jobs/transcription_job_follower.h"

#include <QDateTime>
#include <QList>

#include <QCoroTask>

#include <functional>
#include <optional>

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
    // The loaded list of notes; none while it is not loaded.
    std::function<std::optional<QList<Note>>()> loadedNotes;
    // Puts a changed note into the loaded list.
    std::function<void(const Note &)> replaceLocal;
    // Raises the local audio revision after a transcript status was written.
    std::function<void()> localAudioChanged;
    std::function<AppConfig()> config;
    std::function<bool()> isStaff;
    // Writes a run's metrics record.
    std::function<QCoro::Task<>(TranscriptionMetricsCollector)> flushMetrics;
    // Asks network triage for a fresh verdict.
    std::function<QCoro::Task<NetworkStatus>()> recheckNetwork;
    // The current time; a job's age is measured with it.
    std::function<QDateTime()> now;
    JobFollowTiming timing;
};

} // namespace corvella
