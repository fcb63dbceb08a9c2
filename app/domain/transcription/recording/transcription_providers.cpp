/*
 * Defines the app-wide providers of the unsaved recording hook and the transcription notifier. The
 * notifier's factory reads each service from the scope, stores its address in a
 * TranscriptionServices and moves that into the new notifier. Because these are plain pointers,
 * the services must outlive the notifier. The notes list is reached differently, through a guarded
 * pointer inside a callback.
 */
#include "domain/transcription/recording/transcription_notifier.h"
#include "domain/transcription/recording/unsaved_recording_hook.h"

#include "core/api/api_providers.h"
#include "core/api/note_text_api.h"
#include "core/api/transcription_api.h"
#include "core/providers/platform_providers.h"
#include "core/session/session_providers.h"
#include "domain/audio/chunks/chunk_session_environment.h"
#include "domain/audio/enhance/audio_enhance_providers.h"
#include "domain/notes/data/notes_repository.h"
#include "domain/notes/state/notes_providers.h"
#include "providers/provider_scope.h"

#include <QPointer>

namespace corvella {

const Provider<UnsavedRecordingHook> unsavedRecordingHookProvider{"unsavedRecordingHookProvider", [](ProviderScope &) {
    return std::make_unique<UnsavedRecordingHook>();
}};

const Provider<TranscriptionNotifier> transcriptionProvider{"transcriptionProvider", [](ProviderScope &scope) {
    TranscriptionServices services;
    services.api = &scope.read(transcriptionApiProvider);
    services.noteText = &scope.read(noteTextApiProvider);
    services.notes = &scope.read(notesRepositoryProvider);
    services.client = &scope.read(supabaseClientProvider);
    services.enhance = &scope.read(audioEnhanceServiceProvider);
    services.preferences = &scope.read(preferencesProvider);
    services.wakeLock = &scope.read(wakeLockProvider);
    services.analytics = &scope.read(analyticsClientProvider);
    services.unsavedRecording = &scope.read(unsavedRecordingHookProvider);
    services.chunkEnvironment = appChunkSessionEnvironment(scope);
    QPointer<NotesNotifier> notes(&scope.read(notesProvider));
    // The guard is tested on each call, so a reload asked for after the list's notifier is gone
    // ends at once. The capture belongs to the stored function, not to the coroutine, so nothing
    // reads it after the co_await.
    services.refreshNotes = [notes]() -> QCoro::Task<void> {
        if (!notes)
            co_return;
        auto refreshing = notes->refreshNotes();
        co_await std::move(refreshing);
    };
    return std::make_unique<TranscriptionNotifier>(std::move(services));
}};

} // namespace corvella
