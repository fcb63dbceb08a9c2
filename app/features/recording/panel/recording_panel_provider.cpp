#include "features/recording/panel/recording_panel_provider.h"

#include "backend_client/backend_client.h"
#include "core/recording_strip/recording_state.h"
#include "core/router/app_router.h"
#include "core/session/session_providers.h"
#include "core/state/request_counter.h"
#include "domain/audio/chunks/chunk_providers.h"
#include "domain/audio/save/voice_memo_save_manager.h"
#include "domain/audio/save/voice_memo_save_providers.h"
#include "domain/audio/store/local_audio_providers.h"
#include "domain/audio/store/local_audio_store.h"
#include "domain/notes/data/notes_repository.h"
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "features/recording/panel/unsaved_recording_panel_hook.h"
#include "domain/capture/recording_session.h"
#include "domain/capture/recording_signals.h"
#include "domain/capture/take_parts_joiner.h"
#include "domain/transcription/recording/transcription_notifier.h"
#include "domain/transcription/recording/unsaved_recording_hook.h"
#include "domain/settings/providers/selected_language.h"
#include "domain/settings/providers/tabletop_mode_notifier.h"
#include "providers/provider_scope.h"
#include "router/router.h"

#include <QPointer>

namespace corvella {

// Styles and the meeting capture have no part in this app yet: their seams stay unset (no style, nothing heard).
const Provider<RecordingPanelController> recordingPanelControllerProvider{"recordingPanelControllerProvider",
    [](ProviderScope &scope) {
        RecordingPanelServices services;
        services.recording = &recordingNotifier(scope);
        services.transcription = &scope.read(transcriptionProvider);

        LocalAudioStore *store = &scope.read(localAudioStoreProvider);
        services.saveLocalAudio = [store](QByteArray bytes, QString noteId, double seconds, bool lowVolume,
                                          bool tabletop) {
            return store->save(std::move(bytes), std::move(noteId), seconds, lowVolume, tabletop);
        };
        services.removeLocalAudio = [store](QString noteId) { return store->remove(std::move(noteId)); };
        QPointer<RequestCounter> audioRevision = &scope.read(localAudioRevisionProvider);
        services.localAudioChanged = [audioRevision] {
            if (audioRevision)
                audioRevision->bump();
        };

        services.chunks = &scope.read(chunkManagerProvider);
        services.joiner = &scope.read(takePartsJoinerProvider);

        NotesRepository *notes = &scope.read(notesRepositoryProvider);
        services.upsertRow = [notes](QJsonObject row) { return notes->upsertRow(std::move(row)); };
        QPointer<NotesNotifier> notesList = &scope.read(notesProvider);
        services.insertLocal = [notesList](const Note &note) {
            if (notesList)
                notesList->edits().insertLocal(note);
        };
        services.refreshNotes = [notesList]() -> QCoro::Task<bool> {
            if (!notesList)
                return []() -> QCoro::Task<bool> { co_return false; }();
            return notesList->refreshNotes();
        };
        VoiceMemoSaveManager *saves = &scope.read(voiceMemoSaveManagerProvider);
        services.startVoiceMemoSave = [saves](QString noteId, QString rawPath, double seconds) {
            return saves->start(std::move(noteId), std::move(rawPath), seconds);
        };

        QPointer<BackendClient> client = &scope.read(supabaseClientProvider);
        services.signedInUserId = [client]() -> std::optional<QString> {
            const std::optional<Session> session = client ? client->auth().currentSession() : std::nullopt;
            if (!session || session->user.id.isEmpty())
                return std::nullopt;
            return session->user.id;
        };
        QPointer<ActiveNoteIdNotifier> activeNote = &scope.read(activeNoteIdProvider);
        services.activeNoteId = [activeNote]() -> std::optional<QString> {
            return activeNote ? activeNote->value() : std::nullopt;
        };
        QPointer<RecordingSavedNote> savedNote = &scope.read(recordingSavedNoteProvider);
        services.publishSavedNote = [savedNote](QString noteId) {
            if (savedNote)
                savedNote->publish(noteId);
        };
        QPointer<Router> router = &scope.read(appRouterProvider).router();
        services.openRoute = [router](QString route) {
            if (router)
                router->push(route);
        };

        services.finishRequest = &scope.read(finishRecordingRequestProvider);
        QPointer<RecordingFinishing> finishing = &scope.read(recordingFinishingProvider);
        services.announceFinishing = [finishing](bool value) {
            if (finishing)
                finishing->set(value);
        };

        QPointer<SelectedLanguageNotifier> language = &scope.read(selectedLanguageProvider);
        services.selectedLanguage = [language] { return language ? language->selected() : QString(); };
        QPointer<TabletopModeNotifier> tabletop = &scope.read(tabletopModeProvider);
        services.tabletopMode = [tabletop] { return tabletop && tabletop->enabled(); };

        return std::make_unique<RecordingPanelController>(std::move(services));
    }};

void installUnsavedRecordingPanelHook(ProviderScope &scope)
{
    QPointer<ProviderScope> guarded = &scope;
    scope.overrideWith(unsavedRecordingHookProvider, [guarded](ProviderScope &) -> std::unique_ptr<UnsavedRecordingHook> {
        return std::make_unique<UnsavedRecordingPanelHook>([guarded]() -> RecordingPanelController * {
            return guarded ? &guarded->read(recordingPanelControllerProvider) : nullptr;
        });
    });
}

} // namespace corvella
