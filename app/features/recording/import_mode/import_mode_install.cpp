/*
 * Connects the recorder's import mode to the app by registering two overrides in a provider scope.
 * One supplies an import source built on audioImportProvider, the other an ImportModeController
 * for the panel. The controller gets pointers to objects read from the scope, plus a shared
 * environment for what it asks or triggers later. That environment reads the scope anew on each
 * call, so its answers follow the current state, and it falls back to empty or default answers
 * once the scope is destroyed.
 */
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

// The app's guest limit, settings, notes list and router, while the app is there.
class AppImportModeEnvironment final : public ImportModeEnvironment
{
public:
    explicit AppImportModeEnvironment(ProviderScope &scope)
        : m_app(&scope)
    {
    }

    std::optional<int> reachedGuestLimit() override { return m_app ? reachedGuestNoteLimit(*m_app) : std::nullopt; }
    AppConfig appConfig() override
    {
        return m_app ? m_app->read(appConfigServiceProvider).current() : AppConfig::defaults();
    }
    QString selectedLanguage() override { return m_app ? m_app->read(selectedLanguageProvider).selected() : QString(); }
    std::optional<QString> selectedStyleId() override
    {
        return m_app ? m_app->read(selectedStyleProvider).styleId() : std::nullopt;
    }
    std::optional<QString> profileDefaultStyleId() override
    {
        return m_app ? m_app->read(profileProvider).defaultStyleId() : std::nullopt;
    }
    // The import card keeps the built-in choice: new recordings' style is the panel's.
    std::optional<CapturedStyle> captureStyle() override { return std::nullopt; }
    std::optional<QString> activeNoteId() override
    {
        return m_app ? m_app->read(activeNoteIdProvider).value() : std::nullopt;
    }
    QCoro::Task<bool> refreshNotes() override { return refreshIn(m_app); }
    void openRoute(QString route) override
    {
        // With the scope gone the route is dropped silently; the caller gets no sign of it.
        if (m_app)
            m_app->read(appRouterProvider).router().push(route);
    }

private:
    // Static, with the scope taken by value: the coroutine frame holds its own QPointer, so a
    // suspended refresh doesn't reach back into this environment object.
    static QCoro::Task<bool> refreshIn(QPointer<ProviderScope> app)
    {
        // The scope is tested once, before the refresh starts; after the co_await only the result
        // is used.
        if (!app)
            co_return false;
        auto refreshing = app->read(notesProvider).refreshNotes();
        co_return co_await std::move(refreshing);
    }

    // Becomes null by itself when the scope is destroyed, which the tests in the methods above
    // rely on; a plain pointer would dangle.
    QPointer<ProviderScope> m_app;
};

std::unique_ptr<ImportModeController> appImportMode(ProviderScope &scope)
{
    // The parts are addresses of objects the scope hands out, not owned ones, so they must not be
    // used after those objects are gone.
    ImportModeParts parts;
    parts.recording = &scope.read(recordingStateProvider);
    parts.transcription = &scope.read(transcriptionProvider);
    parts.imports = &scope.read(recorderImportSourceProvider);
    parts.picker = &scope.read(refinementPickerProvider);
    return std::make_unique<ImportModeController>(parts, std::make_shared<AppImportModeEnvironment>(scope));
}

} // namespace

void installRecorderImportMode(ProviderScope &scope)
{
    scope.overrideWith(recorderImportSourceProvider, [](ProviderScope &s) -> std::unique_ptr<RecorderImportSource> {
        return std::make_unique<AppRecorderImportSource>(s.read(audioImportProvider));
    });
    // The factory works on the scope passed to it and captures nothing, so it keeps no reference
    // to the installing call's argument.
    scope.overrideWith(panelImportModeProvider, [](ProviderScope &s) -> std::unique_ptr<PanelImportMode> {
        return appImportMode(s);
    });
}

} // namespace corvella
