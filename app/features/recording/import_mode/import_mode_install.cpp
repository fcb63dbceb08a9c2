#include "features/recording/import_mode/import_mode_install.h"

#include "core/app_listeners/upload_services.h"
#include "core/recording_strip/recording_state.h"
#include "core/router/app_router.h"
#include "core/services/app_config_service.h"
#include "core/session/session_providers.h"
#include "domain/capture/guest_limit/guest_limit.h"
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "domain/settings/providers/selected_language.h"
#include "domain/settings/providers/selected_style.h"
#include "domain/transcription/recording/refinement_picker.h"
#include "domain/transcription/recording/transcription_notifier.h"
#include "features/recording/import_mode/app_recorder_import_source.h"
#include "features/recording/import_mode/import_mode_controller.h"
#include "domain/profile/state/profile_notifier.h"
#include "features/recording/panel/panel_import_mode.h"
#include "providers/provider_scope.h"

#include <QPointer>

namespace corvella {

namespace {

std::unique_ptr<ImportModeController> appImportMode(ProviderScope &scope)
{
    QPointer<ProviderScope> app(&scope);
    ImportModeServices s;
    s.recording = &scope.read(recordingStateProvider);
    s.transcription = &scope.read(transcriptionProvider);
    s.imports = &scope.read(recorderImportSourceProvider);
    s.picker = &scope.read(refinementPickerProvider);
    s.reachedGuestLimit = [app]() -> std::optional<int> { return app ? reachedGuestNoteLimit(*app) : std::nullopt; };
    s.appConfig = [app] { return app ? app->read(appConfigServiceProvider).current() : AppConfig::defaults(); };
    s.selectedLanguage = [app] { return app ? app->read(selectedLanguageProvider).selected() : QString(); };
    s.selectedStyleId = [app] { return app ? app->read(selectedStyleProvider).styleId() : std::nullopt; };
    s.profileDefaultStyleId = [app] { return app ? app->read(profileProvider).defaultStyleId() : std::nullopt; };
    s.activeNoteId = [app] { return app ? app->read(activeNoteIdProvider).value() : std::nullopt; };
    s.refreshNotes = [app]() -> QCoro::Task<bool> {
        if (!app)
            co_return false;
        auto refreshing = app->read(notesProvider).refreshNotes();
        co_return co_await std::move(refreshing);
    };
    s.openRoute = [app](QString route) {
        if (app)
            app->read(appRouterProvider).router().push(route);
    };
    return std::make_unique<ImportModeController>(std::move(s));
}

} // namespace

void installRecorderImportMode(ProviderScope &scope)
{
    scope.overrideWith(recorderImportSourceProvider, [](ProviderScope &s) -> std::unique_ptr<RecorderImportSource> {
        return std::make_unique<AppRecorderImportSource>(s.read(audioImportProvider));
    });
    scope.overrideWith(panelImportModeProvider, [](ProviderScope &s) -> std::unique_ptr<PanelImportMode> {
        return appImportMode(s);
    });
}

} // namespace corvella
