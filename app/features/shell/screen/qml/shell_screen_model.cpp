#include "features/shell/screen/qml/shell_screen_model.h"

#include "core/app_listeners/app_listeners.h"
#include "core/app_listeners/shared_items.h"
#include "core/app_listeners/upload_services.h"
#include "core/device/device_providers.h"
#include "core/device/device_registrar.h"
#include "core/device/session_tracker.h"
#include "core/l10n/current_app_locale.h"
#include "core/network/connectivity_providers.h"
#include "core/providers/platform_providers.h"
#include "core/recording_strip/recording_state.h"
#include "core/router/app_router.h"
#include "core/services/app_config_notifier.h"
#include "core/services/app_config_service.h"
#include "core/session/session_providers.h"
#include "core/side_pages/side_nav_layout.h"
#include "core/side_pages/side_pages.h"
#include "domain/folders/state/folders_notifier.h"
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "domain/notes/state/notes_view_requests.h"
#include "domain/notes/sync/note_sync_controller.h"
#include "features/onboarding/first_run_neighbours.h"
#include "features/onboarding/notification_nudge_store.h"
#include "features/onboarding/onboarding_prompts.h"
#include "features/onboarding/whats_new.h"
#include "features/recording/panel/recording_panel_provider.h"
#include "domain/capture/recording_notifier.h"
#include "domain/capture/recording_session.h"
#include "domain/transcription/recording/transcription_notifier.h"
#include "domain/settings/providers/app_locale_notifier.h"
#include "features/shell/commands/shell_command_dispatcher.h"
#include "features/shell/commands/shell_command_source.h"
#include "features/shell/commands/shell_shortcuts.h"
#include "features/shell/screen/shell_layout.h"
#include "features/shell/screen/shell_seams.h"
#include "features/shell/side_nav/side_nav_seams.h"
#include "analytics/analytics_client.h"
#include "logging/exception_text.h"
#include "logging/log.h"
#include "providers/provider_scope.h"
#include "router/router.h"

#include <QKeySequence>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("Shell");

// Runs work that nobody waits for; its failure is logged under the name.
QCoro::Task<> runLogged(QCoro::Task<> work, QString what)
{
    try {
        co_await std::move(work);
    } catch (...) {
        logLine(kTag, what + QStringLiteral(" failed: ") + currentExceptionText());
    }
}

void detach(QCoro::Task<> work, const QString &what)
{
    [[maybe_unused]] auto running = runLogged(std::move(work), what);
}

QCoro::Task<> refreshConfigThenPublish(QPointer<AppConfigService> service)
{
    if (!service)
        co_return;
    // A failed refresh keeps the configuration the app has; the notifier follows each new revision itself.
    auto refreshing = service->refresh();
    co_await std::move(refreshing);
}

// The recording session, or null where none is installed (a view rendered or tested alone).
RecordingNotifier *sessionOf(ProviderScope *scope)
{
    return scope ? qobject_cast<RecordingNotifier *>(&scope->read(recordingStateProvider)) : nullptr;
}

QCoro::Task<> withoutResult(QCoro::Task<bool> work)
{
    co_await std::move(work);
}

// The first-run steps other areas own, as the chain asks for them.
QCoro::Task<bool> showFirstRunStep(QPointer<OnboardingPrompts> prompts, QPointer<FirstRunNeighbours> areas, NudgeStep step,
                                   std::function<bool()> canInterrupt)
{
    if (!prompts || !areas)
        co_return false;
    switch (step) {
    case NudgeStep::language: {
        auto showing = prompts->maybeShowLanguageWelcome(std::move(canInterrupt));
        co_return co_await std::move(showing);
    }
    case NudgeStep::survey: {
        auto showing = prompts->maybeShowPostSignupPreferences(std::move(canInterrupt));
        co_return co_await std::move(showing);
    }
    case NudgeStep::macSetup: {
        auto showing = areas->maybeShowMacSetup(std::move(canInterrupt));
        co_return co_await std::move(showing);
    }
    case NudgeStep::retention: {
        auto showing = areas->maybeShowRetentionPrompt(std::move(canInterrupt));
        co_return co_await std::move(showing);
    }
    case NudgeStep::push:
    case NudgeStep::reminders:
        break;
    }
    co_return false;
}

QCoro::Task<void> waitForProfileOf(QPointer<FirstRunNeighbours> areas, int waitMs)
{
    if (!areas)
        co_return;
    auto loading = areas->loadProfile(waitMs);
    co_await std::move(loading);
}

QCoro::Task<bool> nudgeDue(QPointer<ProviderScope> scope)
{
    if (!scope)
        co_return false;
    auto asking = scope->read(notificationNudgeStoreProvider).shouldPrompt();
    co_return co_await std::move(asking);
}

QCoro::Task<void> markNudged(QPointer<ProviderScope> scope)
{
    if (!scope)
        co_return;
    auto marking = scope->read(notificationNudgeStoreProvider).markPrompted();
    co_await std::move(marking);
}

QCoro::Task<> showWhatsNewSheet(QPointer<OnboardingPrompts> prompts)
{
    if (!prompts)
        co_return;
    // No sample notes and no connected apps exist yet, so the sheet only informs; "Got it" just closes it.
    auto showing = prompts->showWhatsNew(WhatsNewOffer{});
    co_await std::move(showing);
}

QVariantMap navItemMap(const ShellNavItem &item)
{
    return {
        {QStringLiteral("branch"), item.branch},
        {QStringLiteral("label"), item.label},
        {QStringLiteral("glyph"), item.glyph},
        {QStringLiteral("badge"), item.badge},
        {QStringLiteral("hint"), item.hint},
    };
}

} // namespace

struct ShellScreenModel::Sources
{
    QPointer<ProviderScope> scope;
    QPointer<Router> router;
    QPointer<SidePages> sidePages;
    QPointer<SidePagesNotifier> sidePagesOpen;
    QPointer<SideNavLayout> sideNav;
    QPointer<RecordingStateNotifier> recording;
    QPointer<TranscriptionNotifier> transcription;
    QPointer<BottomSheetCountNotifier> sheets;
    QPointer<AppConfigNotifier> config;
    QPointer<ShellSlots> shellSlots;
    QPointer<ShellNeighbours> neighbours;
    QPointer<RequestCounter> finishRequest;
    double windowWidth = 0;
};

ShellScreenModel::ShellScreenModel(QObject *parent)
    : QObject(parent)
    , m_sources(std::make_unique<Sources>())
    , m_state(new ShellScreenState({}, this))
{
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &ShellScreenModel::changed);
    connect(this, &ShellScreenModel::changed, this, &ShellScreenModel::menusChanged);
}

ShellScreenModel::~ShellScreenModel() = default;

void ShellScreenModel::componentComplete()
{
    QQmlEngine *engine = qmlEngine(this);
    ProviderScope *scope = engine ? ProviderScope::ofEngine(engine) : nullptr;
    if (!scope)
        return;
    try {
        attach(*scope);
    } catch (...) {
        // A shell rendered without the app's services (a preview) still lays out, and does nothing.
        logLine(kTag, QStringLiteral("services unavailable: ") + currentExceptionText());
        const double width = m_sources->windowWidth;
        m_sources = std::make_unique<Sources>();
        m_sources->windowWidth = width;
        m_state->setServices({});
        delete m_commands;
        m_commands = nullptr;
    }
}

double ShellScreenModel::windowWidth() const
{
    return m_sources->windowWidth;
}

void ShellScreenModel::setWindowWidth(double width)
{
    if (qFuzzyCompare(m_sources->windowWidth, width))
        return;
    m_sources->windowWidth = width;
    m_state->setWindowWidth(width);
    emit windowWidthChanged();
}

int ShellScreenModel::currentBranch() const
{
    return m_sources->router ? m_sources->router->currentBranch() : 0;
}

bool ShellScreenModel::communityTab() const
{
    if (!m_sources->config)
        return false;
    const AppConfig config = m_sources->config->value();
    return config.communityEnabled && config.communityAsTab;
}

bool ShellScreenModel::sheetOpen() const
{
    return m_state->sheetOpen();
}

bool ShellScreenModel::fold() const
{
    if (m_sources->sidePages && !m_sources->sidePages->open().isEmpty())
        return m_sources->sidePages->topFoldsNav();
    return shellDefaultFold(currentBranch(), communityTab());
}

QString ShellScreenModel::place() const
{
    return m_sources->sidePages ? m_sources->sidePages->topPlace() : QStringLiteral("none");
}

QVariantList ShellScreenModel::bottomBarItems() const
{
    const ShellNeighbours *areas = m_sources->neighbours;
    const bool update = areas && areas->updateWaiting && areas->updateWaiting();
    const QString version = areas && areas->latestVersion ? areas->latestVersion() : QString();
    QVariantList items;
    for (const ShellNavItem &item : shellBottomBarItems(communityTab(), update, version))
        items.append(navItemMap(item));
    return items;
}

QVariantList ShellScreenModel::shortcuts() const
{
    const ShellNeighbours *areas = m_sources->neighbours;
    const bool mapOpen = areas && areas->mapOpen && areas->mapOpen();
    QVariantList list;
    for (const ShellShortcut &shortcut : activeShellShortcuts(mapOpen)) {
        list.append(QVariantMap{
            {QStringLiteral("sequence"), shortcut.sequence},
            {QStringLiteral("command"), shortcut.command},
            {QStringLiteral("title"), shortcut.title()},
        });
    }
    return list;
}

QVariantList ShellScreenModel::menus() const
{
    const ShellNeighbours *areas = m_sources->neighbours;
    const bool mapOpen = areas && areas->mapOpen && areas->mapOpen();
    const bool recording = m_sources->recording && m_sources->recording->state().status != RecordingStatus::idle;
    const bool collapsed = m_sources->sideNav && m_sources->sideNav->collapsed();
    QVariantList menus;
    for (ShellMenu menu : {ShellMenu::file, ShellMenu::edit, ShellMenu::view}) {
        QVariantList items;
        for (const ShellShortcut &shortcut : activeShellShortcuts(mapOpen)) {
            if (shortcut.menu != menu)
                continue;
            items.append(QVariantMap{
                {QStringLiteral("title"), shortcut.title(recording, collapsed)},
                {QStringLiteral("shortcut"), QKeySequence(shortcut.sequence).toString(QKeySequence::NativeText)},
                {QStringLiteral("command"), shortcut.command},
            });
        }
        menus.append(QVariantMap{{QStringLiteral("title"), shellMenuTitle(menu)}, {QStringLiteral("items"), items}});
    }
    return menus;
}

QUrl ShellScreenModel::recordButton() const
{
    return m_sources->shellSlots ? m_sources->shellSlots->recordButton : ShellSlots().recordButton;
}

QUrl ShellScreenModel::recordSlot() const
{
    return m_sources->shellSlots ? m_sources->shellSlots->recordSlot : ShellSlots().recordSlot;
}

QUrl ShellScreenModel::recorderPanel() const
{
    return m_sources->shellSlots ? m_sources->shellSlots->recorderPanel : ShellSlots().recorderPanel;
}

QUrl ShellScreenModel::dock() const
{
    return m_sources->shellSlots ? m_sources->shellSlots->dock : ShellSlots().dock;
}

QUrl ShellScreenModel::recordFlowHost() const
{
    return m_sources->shellSlots ? m_sources->shellSlots->recordFlowHost : QUrl();
}

int ShellScreenModel::elapsedSeconds() const
{
    return m_sources->recording ? m_sources->recording->state().elapsedSeconds() : 0;
}

void ShellScreenModel::runCommand(const QString &id)
{
    if (m_commands)
        m_commands->run(id);
}

void ShellScreenModel::firstFrameShown()
{
    if (m_firstFrameShown || !m_sources->scope)
        return;
    m_firstFrameShown = true;
    m_state->afterFirstFrame();
}

void ShellScreenModel::finishRecordingNow()
{
    if (!m_sources->scope)
        return;
    try {
        detach(m_sources->scope->read(recordingPanelControllerProvider).finishWithoutAsking(), QStringLiteral("finish"));
    } catch (...) {
        logLine(kTag, QStringLiteral("finish failed: ") + currentExceptionText());
    }
}

void ShellScreenModel::attach(ProviderScope &scope)
{
    Sources &s = *m_sources;
    s.scope = &scope;
    s.router = &scope.read(appRouterProvider).router();
    s.sidePages = &scope.read(openSidePagesProvider);
    s.sidePagesOpen = &scope.read(sidePagesProvider);
    s.sideNav = &scope.read(sideNavLayoutProvider);
    s.recording = &scope.read(recordingStateProvider);
    s.transcription = &scope.read(transcriptionProvider);
    s.sheets = &scope.read(bottomSheetCountProvider);
    s.config = &scope.read(appConfigProvider);
    s.shellSlots = &scope.read(shellSlotsProvider);
    s.neighbours = &scope.read(shellNeighboursProvider);
    s.finishRequest = &scope.read(finishRecordingRequestProvider);

    m_state->setServices(services(scope));

    QPointer<ShellScreenModel> self(this);
    QPointer<ShellScreenState> state(m_state);
    auto sidePageOpen = [self] { return self && self->m_sources->sidePages && !self->m_sources->sidePages->open().isEmpty(); };
    m_commands = new ShellCommandDispatcher(
        ShellCommandActions{
            .recordingStatus = [self] {
                return self && self->m_sources->recording ? self->m_sources->recording->state().status : RecordingStatus::idle;
            },
            .recordTap = [state] { if (state) state->recordTap(); },
            .finishRecording = [self] { if (self && self->m_sources->finishRequest) self->m_sources->finishRequest->bump(); },
            .currentBranch = [self] { return self ? self->currentBranch() : 0; },
            .notesShowTodo = [scope = QPointer(&scope)] { return scope && scope->read(notesViewProvider).todo(); },
            .sidePageOpen = sidePageOpen,
            .addTodo = [scope = QPointer(&scope)] { if (scope) scope->read(addTodoRequestProvider).bump(); },
            .showQuickNote = [scope = QPointer(&scope)] { if (scope) scope->read(quickNoteSheetRequestProvider).bump(); },
            .push = [self](const QString &location) { if (self && self->m_sources->router) self->m_sources->router->push(location); },
            .showPalette = [self] { if (self) emit self->paletteRequested(); },
            .closeSidePages = [self] { return !self || !self->m_sources->sidePages || self->m_sources->sidePages->closeAll(); },
            .back = [state] { if (state) state->back(); },
            .switchTab = [state](int branch) { if (state) state->switchTab(branch); },
            .requestNotesView = [scope = QPointer(&scope)](bool todo) {
                if (scope)
                    scope->read(notesViewRequestProvider).request(NotesViewRecord{std::nullopt, todo});
            },
            .windowWidth = [self] { return self ? self->m_sources->windowWidth : 0.0; },
            .toggleSidebar = [self] { if (self && self->m_sources->sideNav) self->m_sources->sideNav->toggle(); },
            .showAllNotesMap = [self] {
                if (self && self->m_sources->neighbours && self->m_sources->neighbours->showAllNotesMap)
                    self->m_sources->neighbours->showAllNotesMap();
            },
            .sendMapCommand = [self](const QString &id) {
                if (self && self->m_sources->neighbours && self->m_sources->neighbours->sendMapCommand)
                    self->m_sources->neighbours->sendMapCommand(id);
            },
        },
        this);
    connect(&scope.read(shellCommandSourceProvider), &ShellCommandSource::menu, m_commands, &ShellCommandDispatcher::run);

    listen(scope);

    const NetworkStatus network = scope.read(networkStatusProvider).state();
    m_state->start(network, scope.read(appLocaleProvider).state());
    emit changed();
    emit slotsChanged();
    emit shortcutsChanged();
}

ShellServices ShellScreenModel::services(ProviderScope &scope)
{
    QPointer<ProviderScope> providers(&scope);
    QPointer<Router> router = m_sources->router;
    QPointer<RecordingStateNotifier> recording = m_sources->recording;
    QPointer<TranscriptionNotifier> transcription = m_sources->transcription;
    QPointer<BottomSheetCountNotifier> sheets = m_sources->sheets;
    QPointer<ShellRecordFlow> flow = &scope.read(shellRecordFlowProvider);
    QPointer<AppConfigService> configService = &scope.read(appConfigServiceProvider);

    ShellServices services;
    services.recordingStatus = [recording] { return recording ? recording->state().status : RecordingStatus::idle; };
    services.transcriptionBusy = [transcription] {
        return transcription && transcription->state().step != TranscriptionStep::idle;
    };
    services.sheetCount = [sheets] { return sheets ? sheets->value() : 0; };
    services.currentBranch = [router] { return router ? router->currentBranch() : 0; };
    services.shellOnTop = [router] {
        if (!router)
            return true;
        const auto &pages = router->rootNavigator()->pageList();
        return pages.isEmpty() || pages.constLast().kind == PageKind::shell;
    };
    services.branchAtRoot = [router] {
        return !router || router->branchNavigator(router->currentBranch())->depth() <= 1;
    };
    services.goBranch = [router](int branch) { if (router) router->goBranch(branch); };
    services.go = [router](const QString &location) { if (router) router->go(location); };
    services.push = [router](const QString &location, const QVariant &extra) { if (router) router->push(location, extra); };
    services.maybePop = [router] { if (router) router->maybePop(); };
    services.logScreenView = [providers](const QString &screen) {
        if (providers)
            detach(providers->read(analyticsClientProvider).logScreenView(screen), QStringLiteral("screen_view \"") + screen + QLatin1Char('"'));
    };
    services.pauseRecording = [providers] {
        if (RecordingNotifier *session = sessionOf(providers))
            detach(session->pauseRecording(), QStringLiteral("pause"));
    };
    services.resumeRecording = [providers] {
        if (RecordingNotifier *session = sessionOf(providers))
            detach(session->resumeRecording(), QStringLiteral("resume"));
    };
    services.startRecordingFlow = [flow]() -> QCoro::Task<bool> {
        if (!flow)
            co_return false;
        auto starting = flow->start();
        co_return co_await std::move(starting);
    };
    services.setAppInBackground = [providers](bool inBackground) {
        if (RecordingNotifier *session = sessionOf(providers))
            session->setAppInBackground(inBackground);
    };
    services.recoverOrphanChunkSession = [transcription] {
        if (transcription)
            detach(transcription->recoverOrphanChunkSession(), QStringLiteral("chunk recovery"));
    };
    services.trackSession = [providers] {
        if (providers)
            detach(providers->read(sessionTrackerProvider).track(), QStringLiteral("session heartbeat"));
    };
    services.pingDevice = [providers] {
        if (providers)
            detach(providers->read(deviceRegistrarProvider).ping(), QStringLiteral("device ping"));
    };
    services.refreshConfigIfStale = [configService] {
        if (configService)
            detach(configService->refreshIfStale(), QStringLiteral("configuration refresh"));
    };
    services.refreshConfig = [configService] {
        detach(refreshConfigThenPublish(configService), QStringLiteral("configuration refresh"));
    };
    services.drainOutbox = [providers] {
        // The note sync listener drains on start, on return and when the network comes back; a profile change
        // is the shell's own reason.
        if (providers)
            detach(providers->read(noteSyncControllerProvider).maybeDrain(), QStringLiteral("outbox drain"));
    };
    services.takeSharedDocument = [providers]() -> std::optional<ShellSharedDocument> {
        if (!providers)
            return std::nullopt;
        PendingSharedRouteNotifier &pending = providers->read(pendingSharedRouteProvider);
        const std::optional<PendingSharedRoute> route = pending.route();
        if (!route)
            return std::nullopt;
        pending.set(std::nullopt);
        return ShellSharedDocument{route->path, route->name};
    };
    services.takeImportTrigger = [providers] {
        if (!providers)
            return false;
        FlagNotifier &trigger = providers->read(openImportTriggerProvider);
        if (!trigger.value())
            return false;
        trigger.set(false);
        return true;
    };
    services.notes = ShellRefreshableList{
        .inError = [providers] { return providers && providers->read(notesProvider).state().hasError(); },
        .refresh = [providers] {
            if (providers)
                detach(withoutResult(providers->read(notesProvider).refreshNotes()), QStringLiteral("notes refresh"));
        },
        .reload = [providers] {
            if (!providers)
                return;
            const QString user = providers->read(currentUserProvider).userId();
            detach(providers->read(notesProvider).start(user.isEmpty() ? std::nullopt : std::optional<QString>(user)),
                   QStringLiteral("notes reload"));
        },
    };
    services.folders = ShellRefreshableList{
        .inError = [providers] { return providers && providers->read(foldersProvider).state().hasError(); },
        .refresh = [providers] { if (providers) detach(providers->read(foldersProvider).refresh(), QStringLiteral("folders refresh")); },
        // The folders load from scratch on a refresh; a list in error has nothing to keep.
        .reload = [providers] { if (providers) detach(providers->read(foldersProvider).refresh(), QStringLiteral("folders reload")); },
    };
    services.neighbours = m_sources->neighbours;

    QPointer<FirstRunNeighbours> firstRun(&scope.read(firstRunNeighboursProvider));
    QPointer<OnboardingPrompts> prompts(&scope.read(onboardingPromptsProvider));
    NudgeChainServices nudges;
    nudges.keychain = &scope.read(keychainStoreProvider);
    nudges.neighbours = firstRun;
    nudges.waitForProfile = [firstRun](int waitMs) { return waitForProfileOf(firstRun, waitMs); };
    nudges.showStep = [prompts, firstRun](NudgeStep step, std::function<bool()> canInterrupt) {
        return showFirstRunStep(prompts, firstRun, step, std::move(canInterrupt));
    };
    nudges.shouldNudgePush = [providers] { return nudgeDue(providers); };
    nudges.markPushNudged = [providers] { return markNudged(providers); };
    services.nudges = nudges;
    QPointer<FlagNotifier> whatsNew(&scope.read(whatsNewRequestProvider));
    services.takeWhatsNewRequest = [whatsNew] {
        if (!whatsNew || !whatsNew->value())
            return false;
        whatsNew->set(false);
        return true;
    };
    services.showWhatsNew = [prompts] { detach(showWhatsNewSheet(prompts), QStringLiteral("what's new")); };
    return services;
}

void ShellScreenModel::listen(ProviderScope &scope)
{
    Sources &s = *m_sources;
    ShellScreenState *state = m_state;

    connect(&scope.read(recorderExpandRequestProvider), &RequestCounter::valueChanged, state, &ShellScreenState::expandRequested);
    connect(&scope.read(startRecordingRequestProvider), &RequestCounter::valueChanged, state, &ShellScreenState::startRequested);
    FlagNotifier *importTrigger = &scope.read(openImportTriggerProvider);
    connect(importTrigger, &FlagNotifier::valueChanged, state, [state, importTrigger] {
        state->importTriggerChanged(importTrigger->value());
    });
    connect(&scope.read(pendingSharedRouteProvider), &PendingSharedRouteNotifier::routeChanged, state,
            &ShellScreenState::drainSharedRoute);
    AppLocaleNotifier *locale = &scope.read(appLocaleProvider);
    connect(locale, &AppLocaleNotifier::stateChanged, state, [state, locale] { state->localeChanged(locale->state()); });
    connect(&scope.read(networkStatusProvider), &NetworkStatusNotifier::stateChanged, state, &ShellScreenState::networkChanged);
    connect(&scope.read(appLifecycleProvider), &LifecycleSource::stateChanged, state, &ShellScreenState::lifecycleChanged);
    FlagNotifier *whatsNew = &scope.read(whatsNewRequestProvider);
    connect(whatsNew, &FlagNotifier::valueChanged, state, [state, whatsNew] {
        if (whatsNew->value())
            state->whatsNewRequested();
    });
    if (s.neighbours) {
        connect(s.neighbours, &ShellNeighbours::profileChanged, state, &ShellScreenState::profileChanged);
        connect(s.neighbours, &ShellNeighbours::changed, this, &ShellScreenModel::changed);
        connect(s.neighbours, &ShellNeighbours::changed, this, &ShellScreenModel::shortcutsChanged);
        connect(s.neighbours, &ShellNeighbours::changed, state, &ShellScreenState::refreshBusy);
    }

    connect(s.recording, &RecordingStateNotifier::stateChanged, state, &ShellScreenState::refreshBusy);
    connect(s.recording, &RecordingStateNotifier::stateChanged, this, [this] {
        const RecordingState &now = m_sources->recording->state();
        if (now.status == m_lastStatus && now.elapsedSeconds() == m_lastElapsed)
            return;
        const bool statusChanged = now.status != m_lastStatus;
        m_lastStatus = now.status;
        m_lastElapsed = now.elapsedSeconds();
        emit recordingChanged();
        if (statusChanged)
            emit menusChanged();
    });
    connect(s.transcription, &TranscriptionNotifier::stateChanged, state, &ShellScreenState::refreshBusy);
    connect(s.sheets, &BottomSheetCountNotifier::valueChanged, this, &ShellScreenModel::changed);
    connect(s.config, &AppConfigNotifier::valueChanged, this, &ShellScreenModel::changed);
    connect(s.router, &Router::currentBranchChanged, this, &ShellScreenModel::changed);
    connect(s.sideNav, &SideNavLayout::collapsedChanged, this, &ShellScreenModel::changed);
    connect(s.shellSlots, &ShellSlots::changed, this, &ShellScreenModel::slotsChanged);
    connect(s.finishRequest, &RequestCounter::valueChanged, this, &ShellScreenModel::finishRequested);
    // The recording strip reads whether a side page stands beside the shell.
    auto publishSidePages = [this] {
        if (m_sources->sidePagesOpen && m_sources->sidePages)
            m_sources->sidePagesOpen->setOpen(!m_sources->sidePages->open().isEmpty());
    };
    publishSidePages();
    connect(s.sidePages, &SidePages::openChanged, this, [this, publishSidePages] {
        publishSidePages();
        emit changed();
    });
}

} // namespace corvella
