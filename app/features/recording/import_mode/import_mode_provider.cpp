/*
 * Builds the import mode controller from a provider scope. The factory collects pointers to the
 * recording state, transcription, import source and style picker, and adds a shared context
 * through which the controller reaches settings, the active note, the notes refresh and the
 * router. The context looks each value up at the time of the call instead of caching it, and tests
 * first whether the scope still exists.
 */
#include "features/recording/import_mode/import_mode_provider.h"

#include "core/recording_strip/recording_state.h"
#include "core/router/app_router.h"
#include "core/services/app_config_service.h"
#include "core/session/session_providers.h"
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "domain/capture/guest_limit/guest_limit.h"
#include "features/recording/import_mode/profile_notifier.h"
#include "domain/transcription/recording/transcription_notifier.h"
#include "domain/settings/providers/selected_language.h"
#include "domain/settings/providers/selected_style.h"
#include "domain/transcription/recording/refinement_picker.h"
#include "providers/provider_scope.h"

#include <QPointer>

namespace corvella {

namespace {

// The app's providers, while the scope is there; without it nothing is reached and the answers are empty.
class AppImportModeContext final : public ImportModeContext
{
public:
    explicit AppImportModeContext(ProviderScope &scope)
        : m_app(&scope)
    {
    }

    // The const methods can still read providers, because a const QPointer doesn't make the scope
    // it points to const.
    std::optional<int> reachedGuestLimit() const override { return m_app ? reachedGuestNoteLimit(*m_app) : std::nullopt; }
    AppConfig appConfig() const override
    {
        return m_app ? m_app->read(appConfigServiceProvider).current() : AppConfig::defaults();
    }
    QString selectedLanguage() const override { return m_app ? m_app->read(selectedLanguageProvider).selected() : QString(); }
    std::optional<QString> selectedStyleId() const override
    {
        return m_app ? m_app->read(selectedStyleProvider).styleId() : std::nullopt;
    }
    std::optional<QString> profileDefaultStyleId() const override
    {
        return m_app ? m_app->read(profileProvider).defaultStyleId() : std::nullopt;
    }
    // The app has no styles to capture yet: import mode keeps the original wording.
    std::optional<CapturedStyle> captureStyle() const override { return std::nullopt; }
    std::optional<QString> activeNoteId() const override
    {
        return m_app ? m_app->read(activeNoteIdProvider).value() : std::nullopt;
    }
    QCoro::Task<bool> refreshNotes() override { return refreshIn(m_app); }
    void openRoute(QString route) override
    {
        if (m_app)
            m_app->read(appRouterProvider).router().push(route);
    }

private:
    // Takes its own copy of the QPointer, which lives in the coroutine frame, so nothing here
    // depends on the context object while the refresh is suspended.
    static QCoro::Task<bool> refreshIn(QPointer<ProviderScope> app)
    {
        // A missing scope gives false without starting a refresh.
        if (!app)
            co_return false;
        auto refreshing = app->read(notesProvider).refreshNotes();
        co_return co_await std::move(refreshing);
    }

    QPointer<ProviderScope> m_app;
};

} // namespace

// A const at namespace scope would be local to this file; the extern declaration in the included
// header is what lets other files link to it.
const Provider<ImportModeController> importModeControllerProvider{"importModeControllerProvider",
    [](ProviderScope &scope) {
        // The first four members are plain pointers to objects owned elsewhere, while the context
        // is held by shared_ptr, so it lives as long as any holder of it.
        ImportModeServices s;
        s.recording = &scope.read(recordingStateProvider);
        s.transcription = &scope.read(transcriptionProvider);
        s.imports = &scope.read(recorderImportSourceProvider);
        s.picker = &scope.read(refinementPickerProvider);
        s.app = std::make_shared<AppImportModeContext>(scope);
        return std::make_unique<ImportModeController>(std::move(s));
    }};

} // namespace corvella
