/*
 * Adapts the app's stores, notifiers and router to the interfaces the recorder panel works with,
 * and builds the panel's controller on top of them. The adapters are made by providers local to
 * this code, and the controller's provider reads those together with the recording, transcription
 * and import services into one struct of plain pointers. A second path runs the other way: the
 * unsaved-recording hook finds the controller through the scope when it needs it. Objects held by
 * QPointer may disappear first, in which case the adapters fall back to an empty answer or do
 * nothing.
 */
#include "features/recording/panel/recording_panel_provider.h"

#include "backend_client/backend_client.h"
#include "core/recording_strip/recording_state.h"
#include "core/router/app_router.h"
#include "core/session/session_providers.h"
#include "core/state/request_counter.h"
#include "domain/audio/chunks/chunk_providers.h"
#include "domain/audio/recorder/mac_meeting_audio.h"
#include "domain/audio/save/voice_memo_save_manager.h"
#include "domain/audio/save/voice_memo_save_providers.h"
#include "domain/audio/store/local_audio_providers.h"
#include "domain/audio/store/local_audio_store.h"
#include "domain/notes/data/notes_repository.h"
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "features/recording/panel/panel_import_mode.h"
#include "features/recording/panel/recorder_import_source.h"
#include "features/recording/panel/saved_note_handoff.h"
#include "features/recording/panel/take_settings.h"
#include "features/recording/panel/unsaved_recording_panel_hook.h"
#include "features/recording/panel/voice_memo_local_copies.h"
#include "features/recording/panel/voice_memo_notes.h"
#include "features/recording/panel/voice_memo_upload.h"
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

namespace {

// The local audio store, and the revision its views follow.
class StoreLocalCopies final : public VoiceMemoLocalCopies
{
public:
    StoreLocalCopies(LocalAudioStore &store, RequestCounter &revision)
        : m_store(&store)
        , m_revision(&revision)
    {
    }

    // Saving does not move the revision, and neither does remove; views that follow it learn of a
    // change only through announceChanged, so that call belongs after the store's work has
    // finished.
    QCoro::Task<LocalAudioEntry> save(QByteArray bytes, QString noteId, double seconds, bool lowVolume,
                                      bool tabletop) override
    {
        return m_store->save(std::move(bytes), std::move(noteId), seconds, lowVolume, tabletop);
    }
    QCoro::Task<> remove(QString noteId) override { return m_store->remove(std::move(noteId)); }
    void announceChanged() override
    {
        if (m_revision)
            m_revision->bump();
    }

private:
    // Used without a null check, so the store must outlive this adapter. The revision below is a
    // QPointer, which becomes null when its object is destroyed.
    LocalAudioStore *m_store;
    QPointer<RequestCounter> m_revision;
};

// The notes repository writes the row; the loaded list shows it and reloads.
class RepositoryVoiceMemoNotes final : public VoiceMemoNotes
{
public:
    RepositoryVoiceMemoNotes(NotesRepository &repository, NotesNotifier &list)
        : m_repository(&repository)
        , m_list(&list)
    {
    }

    // Touches the repository only. The loaded list stays as it was until insertLocal or refresh is
    // called, so a written row is not shown by this step alone.
    QCoro::Task<Note> writeRow(QJsonObject row) override { return m_repository->upsertRow(std::move(row)); }
    void insertLocal(const Note &note) override
    {
        if (m_list)
            m_list->edits().insertLocal(note);
    }
    QCoro::Task<bool> refresh() override
    {
        // This function is not itself a coroutine, so the missing-list case needs a ready-made
        // task that yields false. The lambda captures nothing, so its task refers to nothing that
        // ends with this statement.
        if (!m_list)
            return []() -> QCoro::Task<bool> { co_return false; }();
        return m_list->refreshNotes();
    }

private:
    NotesRepository *m_repository;
    QPointer<NotesNotifier> m_list;
};

// Passes the take on by its file path, not its bytes, and returns the save manager's own task, so
// awaiting start waits for exactly what the manager's task covers. The manager is held by plain
// pointer and must outlive this adapter.
class ManagerVoiceMemoUpload final : public VoiceMemoUpload
{
public:
    explicit ManagerVoiceMemoUpload(VoiceMemoSaveManager &saves)
        : m_saves(&saves)
    {
    }

    QCoro::Task<> start(QString noteId, QString rawPath, double seconds) override
    {
        return m_saves->start(std::move(noteId), std::move(rawPath), seconds);
    }

private:
    VoiceMemoSaveManager *m_saves;
};

// Its four targets are guarded separately, so losing one, such as the router, leaves the other
// operations working.
class AppSavedNoteHandoff final : public SavedNoteHandoff
{
public:
    AppSavedNoteHandoff(BackendClient &client, ActiveNoteIdNotifier &activeNote, RecordingSavedNote &savedNote,
                        Router &router)
        : m_client(&client)
        , m_activeNote(&activeNote)
        , m_savedNote(&savedNote)
        , m_router(&router)
    {
    }

    std::optional<QString> signedInUserId() const override
    {
        const std::optional<Session> session = m_client ? m_client->auth().currentSession() : std::nullopt;
        // A missing client, a missing session and a session with an empty user id all give
        // nullopt, so a caller that gets a value can rely on it being non-empty.
        if (!session || session->user.id.isEmpty())
            return std::nullopt;
        return session->user.id;
    }
    std::optional<QString> activeNoteId() const override
    {
        return m_activeNote ? m_activeNote->value() : std::nullopt;
    }
    void publishSavedNote(const QString &noteId) override
    {
        if (m_savedNote)
            m_savedNote->publish(noteId);
    }
    void openRoute(const QString &route) override
    {
        if (m_router)
            m_router->push(route);
    }

private:
    QPointer<BackendClient> m_client;
    QPointer<ActiveNoteIdNotifier> m_activeNote;
    QPointer<RecordingSavedNote> m_savedNote;
    QPointer<Router> m_router;
};

// Styles have no part in this app yet: no style is chosen.
class AppTakeSettings final : public TakeSettings
{
public:
    AppTakeSettings(SelectedLanguageNotifier &language, TabletopModeNotifier &tabletop)
        : m_language(&language)
        , m_tabletop(&tabletop)
    {
    }

    // An empty string here means that the notifier is gone or that it returned one itself; the
    // caller cannot tell the two apart.
    QString selectedLanguage() const override { return m_language ? m_language->selected() : QString(); }
    std::optional<QString> selectedStyleId() const override { return std::nullopt; }
    bool tabletopMode() const override { return m_tabletop && m_tabletop->enabled(); }
    std::optional<CapturedStyle> captureStyle() const override { return std::nullopt; }

private:
    QPointer<SelectedLanguageNotifier> m_language;
    QPointer<TabletopModeNotifier> m_tabletop;
};

// The panel's side of the app's services, kept in the scope so that they outlive the panel.
const Provider<VoiceMemoLocalCopies> localCopiesProvider{"recordingPanelLocalCopiesProvider", [](ProviderScope &scope) {
    return std::make_unique<StoreLocalCopies>(scope.read(localAudioStoreProvider),
                                              scope.read(localAudioRevisionProvider));
}};
const Provider<VoiceMemoNotes> voiceMemoNotesProvider{"recordingPanelNotesProvider", [](ProviderScope &scope) {
    return std::make_unique<RepositoryVoiceMemoNotes>(scope.read(notesRepositoryProvider), scope.read(notesProvider));
}};
const Provider<VoiceMemoUpload> uploadProvider{"recordingPanelUploadProvider", [](ProviderScope &scope) {
    return std::make_unique<ManagerVoiceMemoUpload>(scope.read(voiceMemoSaveManagerProvider));
}};
const Provider<SavedNoteHandoff> handoffProvider{"recordingPanelHandoffProvider", [](ProviderScope &scope) {
    // The adapter watches the inner Router and not the app router that hands it out, so openRoute
    // turns into a no-op when that inner object is destroyed.
    return std::make_unique<AppSavedNoteHandoff>(scope.read(supabaseClientProvider), scope.read(activeNoteIdProvider),
                                                 scope.read(recordingSavedNoteProvider),
                                                 scope.read(appRouterProvider).router());
}};
const Provider<TakeSettings> takeSettingsProvider{"recordingPanelTakeSettingsProvider", [](ProviderScope &scope) {
    return std::make_unique<AppTakeSettings>(scope.read(selectedLanguageProvider), scope.read(tabletopModeProvider));
}};

} // namespace

const Provider<RecordingPanelController> recordingPanelControllerProvider{"recordingPanelControllerProvider",
    [](ProviderScope &scope) {
        // The view's own services are left unset here; the controller directs those to its
        // viewRequests.
        RecordingPanelServices services;
        services.recording = &recordingNotifier(scope);
        services.transcription = &scope.read(transcriptionProvider);
        services.imports = &scope.read(recorderImportSourceProvider);
        // Passing a shared import mode keeps the controller from making its own card-only one.
        services.importMode = &scope.read(panelImportModeProvider);
        services.chunks = &scope.read(chunkManagerProvider);
        services.joiner = &scope.read(takePartsJoinerProvider);
        services.localCopies = &scope.read(localCopiesProvider);
        services.notes = &scope.read(voiceMemoNotesProvider);
        services.upload = &scope.read(uploadProvider);
        services.handoff = &scope.read(handoffProvider);
        services.settings = &scope.read(takeSettingsProvider);
        services.finishRequest = &scope.read(finishRecordingRequestProvider);
        services.finishing = &scope.read(recordingFinishingProvider);
        // A take without speech on the microphone still counts when the other side of a call was heard.
        QPointer<ProviderScope> guarded = &scope;
        // Runs later from a stored callback, so the scope is checked again on each call. The
        // captured pointer lives in the closure, not in the coroutine's frame; it is used only
        // before the wait, so nothing after a suspension depends on the closure.
        services.meetingHeardSoFar = [guarded]() -> QCoro::Task<bool> {
            if (!guarded)
                co_return false;
            co_return co_await guarded->read(macMeetingAudioProvider).heardSoFar();
        };
        // The answer for the last stop, available without waiting. With the scope gone, the &&
        // stops before the read and the result is false, as in the callback above.
        services.meetingHeardAtStop = [guarded] { return guarded && guarded->read(macMeetingAudioProvider).lastStopHeard(); };
        // No QObject parent is passed, so the returned unique_ptr is the sole owner; giving the
        // controller a parent as well would have two owners deleting it.
        return std::make_unique<RecordingPanelController>(std::move(services));
    }};

void installUnsavedRecordingPanelHook(ProviderScope &scope)
{
    QPointer<ProviderScope> guarded = &scope;
    // The factory ignores the scope it is given and uses the one passed to the install function,
    // so the panel is looked up there. Only the lookup is stored: reading the controller at this
    // point would draw in all its services while the hook is still being made.
    scope.overrideWith(unsavedRecordingHookProvider, [guarded](ProviderScope &) -> std::unique_ptr<UnsavedRecordingHook> {
        return std::make_unique<UnsavedRecordingPanelHook>([guarded]() -> RecordingPanelController * {
            // Looked up afresh on each call, and null once the scope is gone, so the hook must not
            // keep or assume a controller.
            return guarded ? &guarded->read(recordingPanelControllerProvider) : nullptr;
        });
    });
}

} // namespace corvella
