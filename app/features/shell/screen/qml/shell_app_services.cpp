/*
 * Gives the shell one object through which it reads app state and starts work in other areas.
 * Queries answer from the held services and fall back to a neutral value when one is gone; actions
 * are mostly fire and forget, handed to detachShellWork with a short label. Requests left by other
 * parts of the app (a shared document, the import trigger, what's new) are taken once: reading
 * them clears them. nudges() assembles what NudgeChain needs, with an adapter that leads its steps
 * to the onboarding prompts, the neighbouring areas and the nudge store. The helper coroutines
 * take QPointers by value, so each keeps its own copies across a wait.
 */
#include "features/shell/screen/qml/shell_app_services.h"
#include "features/shell/screen/qml/shell_detached_work.h"

#include "core/app_listeners/shared_items.h"
#include "core/app_listeners/upload_services.h"
#include "core/device/device_providers.h"
#include "core/device/device_registrar.h"
#include "core/device/session_tracker.h"
#include "core/providers/platform_providers.h"
#include "core/recording_strip/recording_state.h"
#include "core/router/app_router.h"
#include "core/services/app_config_service.h"
#include "core/session/session_providers.h"
#include "domain/capture/recording_flow_control.h"
#include "domain/capture/recording_notifier.h"
#include "domain/capture/recording_session.h"
#include "domain/folders/state/folders_notifier.h"
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "domain/notes/sync/note_sync_controller.h"
#include "domain/settings/first_run/first_run_neighbours.h"
#include "domain/settings/first_run/first_run_prompts.h"
#include "domain/settings/first_run/notification_nudge_store.h"
#include "domain/transcription/recording/transcription_notifier.h"
#include "features/shell/screen/shell_seams.h"
#include "analytics/analytics_client.h"
#include "providers/provider_scope.h"
#include "router/router.h"

namespace corvella {

namespace {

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
    // The provider can hold another type than RecordingNotifier; the cast then gives null, and the
    // callers that pause, resume or report the background state do nothing.
    return scope ? qobject_cast<RecordingNotifier *>(&scope->read(recordingStateProvider)) : nullptr;
}

// Drops the bool, for work whose outcome the shell does not use.
QCoro::Task<> withoutResult(QCoro::Task<bool> work)
{
    co_await std::move(work);
}

// The first-run steps other areas own, as the chain asks for them.
QCoro::Task<bool> showFirstRunStep(QPointer<FirstRunPrompts> prompts, QPointer<FirstRunNeighbours> areas, NudgeStep step,
                                   std::function<bool()> canInterrupt)
{
    // Both areas must be there, even though each step uses only one of them. False tells the chain
    // that nothing showed, and it moves on to the next step.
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
    // NudgeChain::runStep() handles these two itself; they are listed so that the switch covers
    // every NudgeStep.
    case NudgeStep::push:
    case NudgeStep::reminders:
        break;
    }
    co_return false;
}

// Returns at once when the areas are gone, so the chain does not sit out the wait for a profile
// that nobody will load.
QCoro::Task<void> waitForProfileOf(QPointer<FirstRunNeighbours> areas, int waitMs)
{
    if (!areas)
        co_return;
    auto loading = areas->loadProfile(waitMs);
    co_await std::move(loading);
}

// Without a scope the cadence cannot be read, and the nudge counts as not due.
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

// The first-run chain's steps over the onboarding's prompts, the areas not built yet and the nudge store, while
// each of them is there.
class AppNudgeChainSteps final : public NudgeChainSteps
{
public:
    // Held by a shared_ptr in NudgeChainServices, so it can outlast the ShellAppServices that made
    // it; that is why it has its own guarded pointers and none to the services object.
    AppNudgeChainSteps(QPointer<ProviderScope> scope, QPointer<FirstRunNeighbours> areas, QPointer<FirstRunPrompts> prompts)
        : m_scope(std::move(scope))
        , m_areas(std::move(areas))
        , m_prompts(std::move(prompts))
    {
    }

    // The overrides are plain functions that return the task of a free coroutine. The members are
    // copied into that coroutine, so a waiting task does not need this object any more.
    QCoro::Task<void> waitForProfile(int waitMs) override { return waitForProfileOf(m_areas, waitMs); }
    QCoro::Task<bool> showStep(NudgeStep step, std::function<bool()> canInterrupt) override
    {
        return showFirstRunStep(m_prompts, m_areas, step, std::move(canInterrupt));
    }
    QCoro::Task<bool> shouldNudgePush() override { return nudgeDue(m_scope); }
    QCoro::Task<void> markPushNudged() override { return markNudged(m_scope); }

private:
    QPointer<ProviderScope> m_scope;
    QPointer<FirstRunNeighbours> m_areas;
    QPointer<FirstRunPrompts> m_prompts;
};

QCoro::Task<> showWhatsNewSheet(QPointer<FirstRunPrompts> prompts)
{
    if (!prompts)
        co_return;
    auto showing = prompts->showWhatsNew();
    co_await std::move(showing);
}

// False when the control has gone, the same answer as a start that did not succeed.
QCoro::Task<bool> startThrough(QPointer<RecordingFlowControl> flow)
{
    if (!flow)
        co_return false;
    auto starting = flow->start();
    co_return co_await std::move(starting);
}

// Takes a set flag: true when it was set (it is cleared).
bool takeFlag(FlagNotifier *flag)
{
    // A missing notifier and an unset flag look alike to the caller: there is nothing to take.
    if (!flag || !flag->value())
        return false;
    flag->set(false);
    return true;
}

} // namespace

// Looks up the services that several methods share once, at construction; the others are read
// through m_scope at each call. The providers named here must therefore be readable, and any
// overrides of them in place, before this object is made.
ShellAppServices::ShellAppServices(ProviderScope &scope)
    : m_scope(&scope)
    , m_router(&scope.read(appRouterProvider).router())
    , m_recording(&scope.read(recordingStateProvider))
    , m_transcription(&scope.read(transcriptionProvider))
    , m_sheets(&scope.read(bottomSheetCountProvider))
    , m_flow(&scope.read(recordingFlowControlProvider))
    , m_configService(&scope.read(appConfigServiceProvider))
    , m_neighbours(&scope.read(shellNeighboursProvider))
    , m_firstRun(&scope.read(firstRunNeighboursProvider))
    , m_prompts(&scope.read(firstRunPromptsProvider))
{
}

// Reports idle once the recording state is gone, so the shell does not treat a closing app as
// recording.
RecordingStatus ShellAppServices::recordingStatus() const
{
    return m_recording ? m_recording->state().status : RecordingStatus::idle;
}

// Every step other than idle counts as busy.
bool ShellAppServices::transcriptionBusy() const
{
    return m_transcription && m_transcription->state().step != TranscriptionStep::idle;
}

int ShellAppServices::sheetCount() const
{
    return m_sheets ? m_sheets->value() : 0;
}

// Falls back to branch 0 without a router.
int ShellAppServices::currentBranch() const
{
    return m_router ? m_router->currentBranch() : 0;
}

// Looks at the last page of the root navigator, which is the top one. With a shell page alone the
// answer is true; with a page of another kind pushed over it, false. A missing router or an empty
// stack counts as the shell being on top.
bool ShellAppServices::shellOnTop() const
{
    if (!m_router)
        return true;
    const auto &pages = m_router->rootNavigator()->pageList();
    return pages.isEmpty() || pages.constLast().kind == PageKind::shell;
}

// Concerns the current branch's own stack, not the root navigator that shellOnTop() reads. A depth
// of 1 is the branch's first page alone; one push makes it 2 and the answer false.
bool ShellAppServices::branchAtRoot() const
{
    return !m_router || m_router->branchNavigator(m_router->currentBranch())->depth() <= 1;
}

void ShellAppServices::goBranch(int branch)
{
    if (m_router)
        m_router->goBranch(branch);
}

void ShellAppServices::go(const QString &location)
{
    if (m_router)
        m_router->go(location);
}

void ShellAppServices::push(const QString &location, const QVariant &extra)
{
    if (m_router)
        m_router->push(location, extra);
}

void ShellAppServices::maybePop()
{
    if (m_router)
        m_router->maybePop();
}

void ShellAppServices::logScreenView(const QString &screen)
{
    if (m_scope)
        detachShellWork(m_scope->read(analyticsClientProvider).logScreenView(screen), QStringLiteral("screen_view \"") + screen + QLatin1Char('"'));
}

// Does nothing where no recording session is installed. The call returns before the pause has
// finished, so recordingStatus() may still give the earlier status right afterwards.
void ShellAppServices::pauseRecording()
{
    if (RecordingNotifier *session = sessionOf(m_scope))
        detachShellWork(session->pauseRecording(), QStringLiteral("pause"));
}

void ShellAppServices::resumeRecording()
{
    if (RecordingNotifier *session = sessionOf(m_scope))
        detachShellWork(session->resumeRecording(), QStringLiteral("resume"));
}

// Unlike pausing and resuming, this returns the task, so the caller can wait for it and learn
// whether a recording started.
QCoro::Task<bool> ShellAppServices::startRecordingFlow()
{
    return startThrough(m_flow);
}

void ShellAppServices::setAppInBackground(bool inBackground)
{
    if (RecordingNotifier *session = sessionOf(m_scope))
        session->setAppInBackground(inBackground);
}

void ShellAppServices::recoverOrphanChunkSession()
{
    if (m_transcription)
        detachShellWork(m_transcription->recoverOrphanChunkSession(), QStringLiteral("chunk recovery"));
}

void ShellAppServices::trackSession()
{
    if (m_scope)
        detachShellWork(m_scope->read(sessionTrackerProvider).track(), QStringLiteral("session heartbeat"));
}

void ShellAppServices::pingDevice()
{
    if (m_scope)
        detachShellWork(m_scope->read(deviceRegistrarProvider).ping(), QStringLiteral("device ping"));
}

// Leaves it to the service to decide whether the configuration is old enough; refreshConfig() asks
// for a refresh regardless.
void ShellAppServices::refreshConfigIfStale()
{
    if (m_configService)
        detachShellWork(m_configService->refreshIfStale(), QStringLiteral("configuration refresh"));
}

// The null check sits inside the coroutine, so this may be called after the service has gone.
void ShellAppServices::refreshConfig()
{
    detachShellWork(refreshConfigThenPublish(m_configService), QStringLiteral("configuration refresh"));
}

void ShellAppServices::drainOutbox()
{
    // The note sync listener drains on start, on return and when the network comes back; a profile change is
    // the shell's own reason.
    if (m_scope)
        detachShellWork(m_scope->read(noteSyncControllerProvider).maybeDrain(), QStringLiteral("outbox drain"));
}

std::optional<ShellSharedDocument> ShellAppServices::takeSharedDocument()
{
    if (!m_scope)
        return std::nullopt;
    PendingSharedRouteNotifier &pending = m_scope->read(pendingSharedRouteProvider);
    const std::optional<PendingSharedRoute> route = pending.route();
    if (!route)
        return std::nullopt;
    // The route was copied out above, so clearing the notifier does not affect the values returned
    // below. Clearing it first also means that a second call finds nothing and the same document
    // is not opened twice.
    pending.set(std::nullopt);
    return ShellSharedDocument{route->path, route->name};
}

// The scope is tested first; without it the provider is not read and the answer is false.
bool ShellAppServices::takeImportTrigger()
{
    return m_scope && takeFlag(&m_scope->read(openImportTriggerProvider));
}

// Tells whether the list's provider holds an error; a missing scope counts as no error.
bool ShellAppServices::listInError(ShellList list) const
{
    if (!m_scope)
        return false;
    switch (list) {
    case ShellList::notes:
        return m_scope->read(notesProvider).state().hasError();
    case ShellList::folders:
        return m_scope->read(foldersProvider).state().hasError();
    }
    return false;
}

// Reloads in the background; the result is not returned, and a caller that wants to know how it
// went asks listInError() later.
void ShellAppServices::refreshList(ShellList list)
{
    if (!m_scope)
        return;
    switch (list) {
    case ShellList::notes:
        detachShellWork(withoutResult(m_scope->read(notesProvider).refreshNotes()), QStringLiteral("notes refresh"));
        return;
    case ShellList::folders:
        detachShellWork(m_scope->read(foldersProvider).refresh(), QStringLiteral("folders refresh"));
        return;
    }
}

void ShellAppServices::reloadList(ShellList list)
{
    if (!m_scope)
        return;
    switch (list) {
    case ShellList::notes: {
        // An empty user id means that nobody is signed in and is passed on as no value: "" becomes
        // std::nullopt, while "u1" is passed as "u1". Handing on the empty string would start the
        // list for a user whose id is empty.
        const QString user = m_scope->read(currentUserProvider).userId();
        detachShellWork(m_scope->read(notesProvider).start(user.isEmpty() ? std::nullopt : std::optional<QString>(user)),
               QStringLiteral("notes reload"));
        return;
    }
    case ShellList::folders:
        // The folders load from scratch on a refresh; a list in error has nothing to keep.
        detachShellWork(m_scope->read(foldersProvider).refresh(), QStringLiteral("folders reload"));
        return;
    }
}

// Leaves canInterrupt and sleep unset. The caller has to add its own canInterrupt before building
// the chain, because NudgeChain takes an unset one as "never"; an unset sleep just means the
// ordinary timer.
std::optional<NudgeChainServices> ShellAppServices::nudges()
{
    if (!m_scope)
        return std::nullopt;
    NudgeChainServices nudges;
    // Kept as a plain pointer, with no guard like the one on neighbours, so the store has to
    // outlive the chain that uses it.
    nudges.keychain = &m_scope->read(keychainStoreProvider);
    nudges.neighbours = m_firstRun;
    nudges.steps = std::make_shared<AppNudgeChainSteps>(m_scope, m_firstRun, m_prompts);
    return nudges;
}

// True once per request, as the flag is cleared by the reading; a caller that cannot show the
// sheet at that moment has to remember the request itself.
bool ShellAppServices::takeWhatsNewRequest()
{
    return m_scope && takeFlag(&m_scope->read(whatsNewRequestProvider));
}

// Returns at once and does not tell when the sheet closes. It does not inform the NudgeChain
// either; that is what markPromptShown() is for.
void ShellAppServices::showWhatsNew()
{
    detachShellWork(showWhatsNewSheet(m_prompts), QStringLiteral("what's new"));
}

// May be null once the neighbours object is gone, so callers check it at each use.
ShellNeighbours *ShellAppServices::neighbours() const
{
    return m_neighbours.data();
}

} // namespace corvella
