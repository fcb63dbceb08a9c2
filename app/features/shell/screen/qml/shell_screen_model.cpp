/*
 * Joins the shell's views to the app's providers. Once QML has completed the object, it looks up
 * the engine's scope, collects the providers it needs, builds the services for the shell state and
 * the target for the command dispatcher, connects the listeners and only then starts the state.
 * From there provider changes either go to the state or come out as notify signals, on which the
 * views read the getters again; the getters compute their values from the sources at each call.
 * Commands take the other way, from a view through runCommand to the dispatcher and its target.
 * Without a scope, or after a failed attach, the getters fall back to defaults.
 */
#include "features/shell/screen/qml/shell_screen_model.h"
#include "features/shell/screen/qml/shell_detached_work.h"

#include "features/shell/screen/qml/shell_app_services.h"
#include "features/shell/screen/qml/shell_screen_commands.h"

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
#include "core/shell_slots/shell_slots.h"
#include "core/side_pages/side_nav_layout.h"
#include "core/side_pages/side_pages.h"
#include "domain/folders/state/folders_notifier.h"
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "domain/notes/state/notes_view_requests.h"
#include "domain/notes/sync/note_sync_controller.h"
#include "domain/capture/recording_flow_control.h"
#include "domain/capture/recording_notifier.h"
#include "domain/capture/recording_session.h"
#include "domain/transcription/recording/transcription_notifier.h"
#include "domain/settings/first_run/first_run_neighbours.h"
#include "domain/settings/first_run/first_run_prompts.h"
#include "domain/settings/first_run/notification_nudge_store.h"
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


// Packs an item into a map for QML, which reads the fields by these keys, so a renamed key has to
// be renamed in the views too.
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

// Gathers what attach reads from the scope in one object, so that a failed attach can drop it in
// one go. The pointers are weak because the scope's objects are not owned here; getters check them
// before use.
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
    // The one value here that comes from the view and not from the scope, and so the one carried
    // over when the sources are replaced.
    double windowWidth = 0;
};

ShellScreenModel::ShellScreenModel(QObject *parent)
    : QObject(parent)
    , m_sources(std::make_unique<Sources>())
    , m_state(new ShellScreenState({}, this))
{
    // Labels and titles are built in the getters, so a new language only needs the views to read
    // them again.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &ShellScreenModel::changed);
    // Menu titles depend on much of what changed stands for, such as the sidebar's collapse and
    // the language, so emitting changed is enough to refresh the menus too.
    connect(this, &ShellScreenModel::changed, this, &ShellScreenModel::menusChanged);
}

ShellScreenModel::~ShellScreenModel()
{
    // The state and the dispatcher are children and would go after the services and the target they use.
    m_state->setServices(nullptr);
    // Deleting a child also takes it off its parent's list, so the QObject destructor won't delete
    // it a second time. The target it refers to is a member and is destroyed after this body.
    delete m_commands;
    m_commands = nullptr;
}

// Attaching waits until QML has set the initial properties, and until the object has an engine
// through which the scope can be found.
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
        // Attach may have stopped halfway, so everything it could have set is dropped. The width
        // is kept because the view sets it again only when it changes: a window of 1280 would
        // otherwise read as 0 until it is resized.
        const double width = m_sources->windowWidth;
        m_sources = std::make_unique<Sources>();
        m_sources->windowWidth = width;
        // The order matters: the state lets go of the services before they are destroyed, and the
        // dispatcher goes before the target it holds.
        m_state->setServices(nullptr);
        m_services.reset();
        delete m_commands;
        m_commands = nullptr;
        m_commandTarget.reset();
    }
}

double ShellScreenModel::windowWidth() const
{
    return m_sources->windowWidth;
}

void ShellScreenModel::setWindowWidth(double width)
{
    // The comparison is relative, so tiny rounding differences don't set off a new layout. The
    // first real width always differs from the initial 0 and gets through.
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
    // The community gets a tab only with both flags on; enabled alone is not enough.
    const AppConfig config = m_sources->config->value();
    return config.communityEnabled && config.communityAsTab;
}

bool ShellScreenModel::sheetOpen() const
{
    return m_state->sheetOpen();
}

bool ShellScreenModel::fold() const
{
    // An open side page decides the fold through the topmost page; the branch's own default counts
    // only when none is open.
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
    // Without neighbours no update is reported and the version is empty, so the bar can be built
    // before attach has run.
    const bool update = areas && areas->updateWaiting();
    const QString version = areas ? areas->latestVersion() : QString();
    QVariantList items;
    for (const ShellNavItem &item : shellBottomBarItems(communityTab(), update, version))
        items.append(navItemMap(item));
    return items;
}

QVariantList ShellScreenModel::shortcuts() const
{
    const ShellNeighbours *areas = m_sources->neighbours;
    const bool mapOpen = areas && areas->mapOpen();
    // The two defaults differ: without neighbours the map counts as closed but its fold as on. The
    // same pair is used for the menus, so shortcuts and menus list the same commands.
    const bool mapFold = !areas || areas->mapFold();
    QVariantList list;
    for (const ShellShortcut &shortcut : activeShellShortcuts(mapOpen, mapFold)) {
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
    const bool mapOpen = areas && areas->mapOpen();
    const bool mapFold = !areas || areas->mapFold();
    // Any status other than idle counts as recording. Both flags are passed to title(), which lets
    // an entry's wording follow the present state.
    const bool recording = m_sources->recording && m_sources->recording->state().status != RecordingStatus::idle;
    const bool collapsed = m_sources->sideNav && m_sources->sideNav->collapsed();
    QVariantList menus;
    // The menus come out in this fixed order, and entries keep the order of the shortcut list. A
    // menu with no active shortcut still appears, with an empty item list.
    for (ShellMenu menu : {ShellMenu::file, ShellMenu::edit, ShellMenu::view}) {
        QVariantList items;
        for (const ShellShortcut &shortcut : activeShellShortcuts(mapOpen, mapFold)) {
            if (shortcut.menu != menu)
                continue;
            // The key text is in the platform's own form, for example Ctrl+K on Windows and the
            // command symbol with K on macOS. It is for display; the shortcuts property carries
            // the raw sequence.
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
    // Until the slots are attached, a default-made ShellSlots supplies the address, so the view
    // gets the same default as from slots nobody has filled.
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
    // Unlike the other slots this one falls back to an empty address and not to the default of
    // ShellSlots.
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
    // The state hears of the first frame at most once. A call that comes before the scope is there
    // returns without setting the flag, so a later call can still count.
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
        // The catch here is for a provider that can't be read. A failure inside the running task
        // doesn't reach it and is logged by detachShellWork, with the same label.
        detachShellWork(m_sources->scope->read(recordingFlowControlProvider).finishWithoutAsking(), QStringLiteral("finish"));
    } catch (...) {
        logLine(kTag, QStringLiteral("finish failed: ") + currentExceptionText());
    }
}

// The steps build on one another: the sources come first because listen uses them, and the
// services and the dispatcher must stand before signals can arrive. Anything thrown on the way is
// handled in componentComplete.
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

    m_services = std::make_unique<ShellAppServices>(scope);
    // The state only borrows the services. This object owns them and must call
    // setServices(nullptr) before destroying them.
    m_state->setServices(m_services.get());

    m_commandTarget = std::make_unique<ShellScreenCommands>(scope, *this, *m_state);
    // The dispatcher keeps using the target, so the target is made first and must outlive it.
    m_commands = new ShellCommandDispatcher(*m_commandTarget, this);
    // With the dispatcher as receiver, the connection ends by itself when the dispatcher is
    // deleted.
    connect(&scope.read(shellCommandSourceProvider), &ShellCommandSource::menu, m_commands, &ShellCommandDispatcher::run);

    listen(scope);

    // Start comes after listen, so a change that happens while the state starts is not missed. It
    // is given the network and locale as they are now, since the listeners report only later
    // changes.
    const NetworkStatus network = scope.read(networkStatusProvider).state();
    m_state->start(network, scope.read(appLocaleProvider).state());
    // Bindings may have read the fallbacks before attach, so the views are told to read again. The
    // menus need no signal of their own, because changed already brings menusChanged along.
    emit changed();
    emit slotsChanged();
    emit shortcutsChanged();
}

// Connections that drive behaviour have the state as receiver, those that only refresh properties
// have the model. Qt drops them when the receiver is destroyed, which is why the lambdas can hold
// plain pointers to the state.
void ShellScreenModel::listen(ProviderScope &scope)
{
    Sources &s = *m_sources;
    ShellScreenState *state = m_state;

    connect(&scope.read(recorderExpandRequestProvider), &RequestCounter::valueChanged, state, &ShellScreenState::expandRequested);
    connect(&scope.read(startRecordingRequestProvider), &RequestCounter::valueChanged, state, &ShellScreenState::startRequested);
    FlagNotifier *importTrigger = &scope.read(openImportTriggerProvider);
    // The state gets the trigger's value whether it was set or cleared, so it has to tell the two
    // apart itself.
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
    // Only the flag's rise is passed on; clearing it also fires valueChanged and must not count as
    // a new request.
    connect(whatsNew, &FlagNotifier::valueChanged, state, [state, whatsNew] {
        if (whatsNew->value())
            state->whatsNewRequested();
    });
    if (s.neighbours) {
        connect(s.neighbours, &ShellNeighbours::profileChanged, state, &ShellScreenState::profileChanged);
        connect(s.neighbours, &ShellNeighbours::changed, this, &ShellScreenModel::changed);
        // The active shortcuts depend on nothing but the map's open and fold flags, both read from
        // the neighbours, so this is the one later change that has to announce them.
        connect(s.neighbours, &ShellNeighbours::changed, this, &ShellScreenModel::shortcutsChanged);
        connect(s.neighbours, &ShellNeighbours::changed, state, &ShellScreenState::refreshBusy);
    }

    connect(s.recording, &RecordingStateNotifier::stateChanged, state, &ShellScreenState::refreshBusy);
    connect(s.recording, &RecordingStateNotifier::stateChanged, this, [this] {
        const RecordingState &now = m_sources->recording->state();
        // State changes that move neither the status nor the whole seconds stop here. With 12
        // seconds stored, further changes within second 12 are dropped and the step to 13 emits
        // recordingChanged.
        if (now.status == m_lastStatus && now.elapsedSeconds() == m_lastElapsed)
            return;
        const bool statusChanged = now.status != m_lastStatus;
        m_lastStatus = now.status;
        m_lastElapsed = now.elapsedSeconds();
        emit recordingChanged();
        // Menu titles depend on the status and not on the time, so a running recording doesn't
        // rebuild the menus every second.
        if (statusChanged)
            emit menusChanged();
    });
    connect(s.transcription, &TranscriptionNotifier::stateChanged, state, &ShellScreenState::refreshBusy);
    connect(s.sheets, &BottomSheetCountNotifier::valueChanged, this, &ShellScreenModel::changed);
    // The community tab is read from the configuration, and with it the bar's items and the
    // default fold.
    connect(s.config, &AppConfigNotifier::valueChanged, this, &ShellScreenModel::changed);
    connect(s.router, &Router::currentBranchChanged, this, &ShellScreenModel::changed);
    connect(s.sideNav, &SideNavLayout::collapsedChanged, this, &ShellScreenModel::changed);
    connect(s.shellSlots, &ShellSlots::changed, this, &ShellScreenModel::slotsChanged);
    connect(s.finishRequest, &RequestCounter::valueChanged, this, &ShellScreenModel::finishRequested);
    // The recording strip reads whether a side page stands beside the shell.
    auto publishSidePages = [this] {
        // Both pointers are checked on each call, because the lambda lives on in the connection
        // below and may run after one of them is gone.
        if (m_sources->sidePagesOpen && m_sources->sidePages)
            m_sources->sidePagesOpen->setOpen(!m_sources->sidePages->open().isEmpty());
    };
    // Published once by hand, since openChanged reports only later changes and a side page may
    // already be open.
    publishSidePages();
    // The flag is published before changed goes out, so whoever reads it in answer to changed
    // finds the new value.
    connect(s.sidePages, &SidePages::openChanged, this, [this, publishSidePages] {
        publishSidePages();
        emit changed();
    });
}

} // namespace corvella
