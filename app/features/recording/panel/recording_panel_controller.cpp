/*
 * Drives the recorder panel: it listens to the recording, the transcription run and the audio
 * import, and works out from them what to show and when to open or close. State changes end in
 * syncWithStates, which starts timers and chunking, opens the panel for a new take and tidies up
 * after it. Button presses start coroutines that run on unawaited and log their failures.
 * Finishing, saving and dismissing are passed to the saver, while import mode lives in its own
 * object. Because the panel may be destroyed during a wait, coroutines check a QPointer before
 * touching it again.
 */
#include "features/recording/panel/recording_panel_controller.h"

#include "core/network/triage_timer.h"
#include "core/state/request_counter.h"
#include "domain/audio/chunks/chunk_manager.h"
#include "domain/audio/chunks/chunk_providers.h"
#include "domain/audio/chunks/chunk_record.h"
#include "features/recording/panel/panel_background_work.h"
#include "features/recording/panel/panel_import_mode.h"
#include "features/recording/panel/panel_view_requests.h"
#include "domain/capture/recording_signals.h"
#include "features/recording/panel/recording_panel_saver.h"
#include "features/recording/panel/saved_note_handoff.h"
#include "domain/capture/recording_notifier.h"
#include "domain/transcription/recording/transcription_notifier.h"
#include "logging/log.h"

#include <QPointer>

namespace corvella {

using panel_work::awaitLogged;
using panel_work::runDetached;

namespace {

const QString &kRecordingPanelControllerTag = panel_work::kLogTag;
constexpr std::chrono::milliseconds kTickInterval{1000};
constexpr std::chrono::milliseconds kMessageInterval{2500};

} // namespace

// Each step uses the one before: the view requests fill in missing prompts, and the saver receives
// the completed services. Members are initialised in the order the class declares them, so that
// order must match this one.
RecordingPanelController::RecordingPanelController(RecordingPanelServices services, QObject *parent)
    : QObject(parent)
    , m_viewRequests(new PanelViewRequests(this))
    , m_services(withViewDefaults(std::move(services), m_viewRequests))
    , m_saver(new RecordingPanelSaver(m_services, this))
{
    if (!m_services.importMode)
        m_ownImportMode = makeCardOnlyImportMode();
    // Set from here on, whether given or owned, which is why the rest of the class uses it without
    // a null check.
    m_importMode = m_services.importMode ? m_services.importMode : m_ownImportMode.get();
    connectToStates();
    connectToImport();
}

RecordingPanelController::~RecordingPanelController() = default;

RecordingPanelServices RecordingPanelController::withViewDefaults(RecordingPanelServices services,
                                                                  PanelViewRequests *viewRequests)
{
    // Makes the prompts non-null for later() and askThen(), which call them unchecked. Prompts
    // that were passed in win.
    if (!services.prompts)
        services.prompts = viewRequests;
    return services;
}

// This and the accessors below read straight from the saver. No copy is kept here, and the saver's
// changed signal is passed on as the panel's own.
bool RecordingPanelController::finishing() const
{
    return m_saver->finishing();
}

bool RecordingPanelController::holdsRecording() const
{
    return m_saver->holdsRecording();
}

double RecordingPanelController::heldSeconds() const
{
    return m_saver->heldSeconds();
}

std::optional<QString> RecordingPanelController::errorTitle() const
{
    return m_saver->errorTitle();
}

bool RecordingPanelController::discardQuestion() const
{
    return m_saver->discardQuestion();
}

QCoro::Task<> RecordingPanelController::finishWithoutAsking()
{
    return m_saver->finishWithoutAsking();
}

// Remembers the current status and step before listening, because the handlers act on transitions:
// a take or a completed run that was there already must not be taken for a new one.
void RecordingPanelController::connectToStates()
{
    connect(m_saver, &RecordingPanelSaver::changed, this, &RecordingPanelController::changed);
    connect(m_saver, &RecordingPanelSaver::collapseRequested, this, [this] { expandPanel(false); });
    const auto makeTimer = [this]() -> std::unique_ptr<TriageTimer> {
        if (m_services.timers)
            return m_services.timers();
        return std::make_unique<QtTriageTimer>();
    };
    m_tickTimer = makeTimer();
    m_counterTimer = makeTimer();

    if (m_services.recording) {
        m_lastStatus = m_services.recording->state().status;
        connect(m_services.recording, &RecordingStateNotifier::stateChanged, this, [this] {
            const RecordingStatus status = m_services.recording->state().status;
            // Resuming goes from paused to recording and is the same take; going from idle to
            // recording is a new one.
            const bool newTake = status == RecordingStatus::recording && m_lastStatus != RecordingStatus::recording
                && m_lastStatus != RecordingStatus::paused;
            m_lastStatus = status;
            if (newTake) {
                m_saver->forgetErrorTitle();
                emit newRecording();
            }
            syncWithStates();
        });
    }
    if (m_services.transcription) {
        m_lastStep = m_services.transcription->state().step;
        connect(m_services.transcription, &TranscriptionNotifier::stateChanged, this, [this] {
            const TranscriptionState &state = m_services.transcription->state();
            // Only the step into completed counts. Later changes within the completed state would
            // otherwise hand over the same note again.
            const bool completedNow = state.step == TranscriptionStep::completed && m_lastStep != state.step;
            m_lastStep = state.step;
            // An append ends on the processing screen that started it: dismissing here would cancel the run
            // before that screen saw it complete, and leave it waiting.
            if (completedNow && state.noteId && !state.appending)
                m_saver->handleNoteCreated(*state.noteId, state.lowVolumeDetected);
            syncWithStates();
        });
    }
    if (m_services.finishRequest)
        connect(m_services.finishRequest, &RequestCounter::valueChanged, this,
                &RecordingPanelController::onFinishRequested);
}

RecordingState RecordingPanelController::recordingState() const
{
    return m_services.recording ? m_services.recording->state() : RecordingState{};
}

// mode() and isImportActive() read the run through here, so an append looks idle to both and
// cannot put the panel into processing.
TranscriptionState RecordingPanelController::transcriptionState() const
{
    // An append to a note is the processing screen's run, not one the panel shows.
    if (!m_services.transcription || m_services.transcription->state().appending)
        return TranscriptionState{};
    return m_services.transcription->state();
}

RecorderImportState RecordingPanelController::importState() const
{
    return m_services.imports ? m_services.imports->state() : RecorderImportState{};
}

// Uses the panel's ranking of a transcription run over an import, so cancelling asks about the
// right one. Completed and failed imports count as active; picking and extracting do not.
bool RecordingPanelController::isImportActive() const
{
    if (transcriptionState().step != TranscriptionStep::idle)
        return false;
    switch (importState().step) {
    case PanelImportStep::validating:
    case PanelImportStep::uploading:
    case PanelImportStep::processing:
    case PanelImportStep::completed:
    case PanelImportStep::error:
        return true;
    default:
        return false;
    }
}

bool RecordingPanelController::importMode() const
{
    return m_importMode->importMode();
}

// Worked out afresh on each call, so there is no stored mode that could fall behind its sources.
PanelMode RecordingPanelController::mode() const
{
    return panelMode(recordingState().status, transcriptionState().step, importState().step);
}

// The work may capture this: it runs only if the panel still exists when the frame has passed.
void RecordingPanelController::later(std::function<void()> work)
{
    QPointer<RecordingPanelController> self(this);
    m_services.prompts->afterNextFrame([self, work = std::move(work)] {
        if (self)
            work();
    });
}

// Width matters when a new take starts: syncWithStates does not open the panel by itself in a wide
// window. Changing it neither opens nor closes a panel.
void RecordingPanelController::setWideWindow(bool wide)
{
    if (m_wideWindow == wide)
        return;
    m_wideWindow = wide;
    emit changed();
}

// Changes the flag alone. Callers record separately whether the person wanted the panel closed,
// since m_userMinimised keeps a take from opening it again.
void RecordingPanelController::expandPanel(bool expanded)
{
    if (m_expanded == expanded)
        return;
    m_expanded = expanded;
    announceExpansion();
}

void RecordingPanelController::announceExpansion()
{
    // The flag and import mode share one signal: a change of both is told once.
    m_announcedImportMode = importMode();
    emit expandedChanged();
}

void RecordingPanelController::setExpanded(bool expanded)
{
    if (m_expanded == expanded)
        return;
    if (!expanded) {
        m_userMinimised = true;
        if (importMode()) {
            // Closing is left to the import mode, which asks for it through expansionRequested;
            // collapsing here as well would go behind its back.
            exitImportMode();
            return;
        }
    }
    expandPanel(expanded);
}

void RecordingPanelController::minimise()
{
    if (!m_expanded)
        return;
    if (importMode()) {
        exitImportMode();
        return;
    }
    m_userMinimised = true;
    expandPanel(false);
}

// Tells the caller whether back was used up: false means there was nothing to close. Import mode
// counts even when the panel itself is collapsed.
bool RecordingPanelController::collapseForBack()
{
    if (!m_expanded && !importMode())
        return false;
    if (importMode()) {
        exitImportMode();
    } else {
        m_userMinimised = true;
        expandPanel(false);
    }
    return true;
}

// A finished run is not reopened: its note is handed on instead, or the run is dismissed when it
// has no note.
void RecordingPanelController::openFromLiveButton()
{
    if (mode() != PanelMode::completed) {
        m_userMinimised = false;
        expandPanel(true);
        return;
    }
    // The note comes from the run that completed, else from the import.
    const TranscriptionState state = transcriptionState();
    const bool runCompleted = state.step == TranscriptionStep::completed;
    // The low-volume flag belongs to the transcription run, so it is passed on only when the note
    // comes from there.
    const std::optional<QString> noteId = runCompleted ? state.noteId : importState().noteId;
    if (noteId)
        m_saver->handleNoteCreated(*noteId, runCompleted && state.lowVolumeDetected);
    else
        runDetached(awaitLogged(m_saver->dismiss(), QStringLiteral("dismiss failed: ")));
}

// Tapping a completed panel dismisses it; in other modes the tap opens it and clears the mark that
// the person had closed it.
void RecordingPanelController::openFromCollapsedTap()
{
    if (mode() == PanelMode::completed) {
        pressDismiss();
        return;
    }
    m_userMinimised = false;
    expandPanel(true);
}

void RecordingPanelController::enterImportMode()
{
    if (importMode())
        return;
    m_importMode->enterImportMode();
}

void RecordingPanelController::exitImportMode()
{
    if (!importMode())
        return;
    // Forgotten before leaving, because the changed signal leads to syncWithStates, which may
    // capture settings for a running take; forgetting afterwards would drop those.
    m_saver->forgetCapturedSettings();
    m_importMode->exitImportMode();
}

void RecordingPanelController::pressTranscribe()
{
    if (importMode())
        m_importMode->startTranscription();
}

void RecordingPanelController::pressRetryImport()
{
    if (m_services.imports && m_services.imports->canRetryImport())
        m_services.imports->retryImport();
}

void RecordingPanelController::connectToImport()
{
    connect(m_importMode, &PanelImportMode::expansionRequested, this, [this](bool expanded) {
        // Asked for by the person (to import) or by an accepted import's note, which the panel then yields to.
        if (expanded)
            m_userMinimised = false;
        expandPanel(expanded);
    });
    connect(m_importMode, &PanelImportMode::changed, this, [this] {
        // When the card-only mode opens a collapsed panel, expandPanel has already announced both
        // changes and this finds nothing new. When the panel was open already, expandPanel
        // returned early and the import mode still has to be announced here.
        if (importMode() != m_announcedImportMode)
            announceExpansion();
        syncWithStates();
    });
    connect(m_importMode, &PanelImportMode::limitReached, this, &RecordingPanelController::importLimitReached);
    if (m_services.imports) {
        m_lastImportStep = m_services.imports->state().step;
        connect(m_services.imports, &RecorderImportSource::stateChanged, this, &RecordingPanelController::followImport);
    }
}

// Runs on each import change and compares the step with the one before. An accepted note is
// opened, a completed import is handed over, and an import gone back to nothing closes the card.
void RecordingPanelController::followImport()
{
    const RecorderImportState state = m_services.imports->state();
    const PanelImportStep before = std::exchange(m_lastImportStep, state.step);
    // A failed import counts too, so clearing it closes the card; returning from picking or
    // extracting leaves the card open for another try.
    const bool wasUnderWay = before == PanelImportStep::validating || before == PanelImportStep::uploading
        || before == PanelImportStep::processing || before == PanelImportStep::error;
    // The note id may come with the step or after it: a note is opened once, whenever its id is first seen.
    if (state.step == PanelImportStep::processing && state.noteId && state.noteId != m_importMode->openedImportNoteId()) {
        m_userMinimised = true;
        m_importMode->openAcceptedImportNote(*state.noteId);
    } else if (state.step == PanelImportStep::completed && before != PanelImportStep::completed) {
        importCompleted(state);
    } else if (state.step == PanelImportStep::idle && wasUnderWay && !state.hasFile && !state.hasJob
               && state.errorMessage.isEmpty() && importMode()) {
        // A file refused on intake (too large, say) is cleared with its reason, which the card goes on showing.
        m_saver->forgetCapturedSettings();
        m_importMode->exitImportMode();
    }
    syncWithStates();
}

// Either the note's page is already open, and the import is just dismissed, or the note is handed
// to the saver like one from a recording. Without a note id nothing is done, and the completed
// state stays as it is.
void RecordingPanelController::importCompleted(const RecorderImportState &state)
{
    const std::optional<QString> opened = m_importMode->openedImportNoteId();
    SavedNoteHandoff *handoff = m_services.handoff;
    if (state.noteId && opened == state.noteId && handoff && handoff->activeNoteId() == opened) {
        // Its page is already open and fills in by itself: only the ones waiting for the note are told.
        handoff->publishSavedNote(*opened);
        m_importMode->forgetOpenedImportNote();
        pressDismiss();
        return;
    }
    if (!state.noteId)
        return;
    // Cleared in both branches, so the id of this import is not compared with the note of the next
    // one.
    m_importMode->forgetOpenedImportNote();
    m_saver->handleNoteCreated(*state.noteId, false);
}

// Like the other press methods, returns without waiting for the outcome; a failure reaches the log
// and not the caller.
void RecordingPanelController::pressFinish()
{
    runDetached(awaitLogged(m_saver->finishRecording(), QStringLiteral("finishing failed: ")));
}

// Pausing is refused while the capture is stalled, but a paused take can be resumed regardless. In
// any other status the press does nothing.
void RecordingPanelController::pressPauseResume()
{
    if (!m_services.recording)
        return;
    const RecordingState &state = m_services.recording->state();
    if (state.status == RecordingStatus::paused)
        runDetached(awaitLogged(m_services.recording->resumeRecording(), QStringLiteral("resume failed: ")));
    else if (state.status == RecordingStatus::recording && !state.captureStalled)
        runDetached(awaitLogged(m_services.recording->pauseRecording(), QStringLiteral("pause failed: ")));
}

void RecordingPanelController::pressDiscard()
{
    runDetached(awaitLogged(showDiscardConfirm(), QStringLiteral("discard failed: ")));
}

void RecordingPanelController::pressDismiss()
{
    runDetached(awaitLogged(m_saver->dismiss(), QStringLiteral("dismiss failed: ")));
}

void RecordingPanelController::pressDismissFromError()
{
    runDetached(awaitLogged(m_saver->dismissFromError(), QStringLiteral("dismiss failed: ")));
}

void RecordingPanelController::pressRetry()
{
    runDetached(awaitLogged(m_saver->retry(), QStringLiteral("retry failed: ")));
}

void RecordingPanelController::pressCancelProcessing()
{
    runDetached(awaitLogged(cancelProcessing(), QStringLiteral("cancel failed: ")));
}

// Returns true only once the person agreed and the work has finished. Question and work are taken
// by value so that they live in the coroutine while the prompt is open. The work may capture this,
// as it is not started when the panel has gone.
QCoro::Task<bool> RecordingPanelController::askThen(PanelConfirm question, std::function<QCoro::Task<>()> work)
{
    QPointer<RecordingPanelController> self(this);
    auto asking = m_services.prompts->confirm(std::move(question));
    const bool confirmed = co_await std::move(asking);
    if (!self || !confirmed)
        co_return false;
    auto working = work();
    co_await std::move(working);
    co_return true;
}

QCoro::Task<bool> RecordingPanelController::showDiscardConfirm()
{
    auto asking = askThen(discardRecordingConfirm(), [this] { return discardRecording(); });
    co_return co_await std::move(asking);
}

// Stops the take, cancels the transcription, removes the chunks, then collapses.
QCoro::Task<> RecordingPanelController::discardRecording()
{
    QPointer<RecordingPanelController> self(this);
    // Taken before the stop: once the take is idle the panel lets go of its chunk session.
    const std::shared_ptr<ChunkManager> current = m_services.chunks ? m_services.chunks->shared() : nullptr;
    if (m_services.recording) {
        try {
            auto discarding = m_services.recording->discardRecording();
            co_await std::move(discarding);
        } catch (...) {
            // A failed stop is logged and the rest goes on, so the chunk session is still cleaned
            // up and the panel still closes.
            logLine(kRecordingPanelControllerTag, QStringLiteral("discarding the recording failed: ") + safeErrorText(std::current_exception()));
        }
        if (!self)
            co_return;
    }
    if (m_services.transcription)
        m_services.transcription->cancel();
    if (current) {
        // Another session may have been published during the wait, and that one must stay. The
        // local shared pointer keeps the old session alive through its cleanup.
        if (m_services.chunks->shared() == current)
            m_services.chunks->publish(nullptr);
        auto cleaning = current->cleanupSession();
        co_await std::move(cleaning);
        if (!self)
            co_return;
    }
    expandPanel(false);
}

// Asks a different question for an import than for a recording. The import is stopped before the
// saver dismisses, so dismissing does not meet a run still going.
QCoro::Task<bool> RecordingPanelController::cancelProcessing()
{
    if (isImportActive()) {
        auto asking = askThen(cancelImportConfirm(), [this] {
            if (m_services.imports)
                m_services.imports->cancelImport();
            return m_saver->dismiss();
        });
        co_return co_await std::move(asking);
    }
    auto asking = askThen(stopAndDeleteConfirm(), [this] { return m_saver->dismiss(); });
    co_return co_await std::move(asking);
}

// Prepares a chunk session beside a take that is already running. The session is published only
// after it has started and the take is found still to need it; until then the coroutine alone owns
// it.
QCoro::Task<> RecordingPanelController::initChunking()
{
    QPointer<RecordingPanelController> self(this);
    if (!m_services.chunks || !m_services.recording)
        co_return;
    std::shared_ptr<ChunkManager> session =
        m_services.newChunkSession ? m_services.newChunkSession() : std::make_shared<ChunkManager>();
    try {
        auto starting = session->startSession();
        co_await std::move(starting);
    } catch (...) {
        // The take still records into one file; only the crash safety of chunks is lost.
        logLine(kRecordingPanelControllerTag, QStringLiteral("chunking could not start: ") + safeErrorText(std::current_exception()));
        co_return;
    }
    // The panel is checked first, since the services are read through it. A manager that is
    // already there means another session came first.
    const bool stillRecording =
        self && m_services.recording->state().status != RecordingStatus::idle && !m_services.chunks->manager();
    if (!stillRecording) {
        // The take ended (or another session was bound) while the folder was made: nothing will fill it.
        auto cleaning = session->cleanupSession();
        co_await std::move(cleaning);
        co_return;
    }
    // The recording is given a bare pointer, so the published shared pointer must hold the session
    // beyond this coroutine.
    m_services.chunks->publish(session);
    m_services.recording->enableChunking(session.get(), [](const ChunkRecord &) {});
    logLine(kRecordingPanelControllerTag, QStringLiteral("Chunking enabled"));
}

void RecordingPanelController::startProcessingTimers()
{
    // Set before the timers are armed, because each firing checks it and ends the chain when it is
    // false.
    m_processingTimersRunning = true;
    m_messageCounter = 0;
    // Sent at once, so the view does not wait a second for its first update.
    emit processingTick();
    // The clock of the progress body repaints every second; the status line moves on every 2.5 s.
    repeatWhileProcessing(*m_tickTimer, kTickInterval, [] {});
    repeatWhileProcessing(*m_counterTimer, kMessageInterval, [this] { ++m_messageCounter; });
}

void RecordingPanelController::stopProcessingTimers()
{
    m_processingTimersRunning = false;
    m_tickTimer->cancel();
    m_counterTimer->cancel();
}

// The timer is armed again on each firing, which makes a repeating tick from single starts. With
// the message interval the counter is 1 after 2.5 s and 2 after 5 s. The timer is captured by
// reference and belongs to the panel, so the panel is checked before it is used.
void RecordingPanelController::repeatWhileProcessing(TriageTimer &timer, std::chrono::milliseconds interval,
                                                     std::function<void()> step)
{
    QPointer<RecordingPanelController> self(this);
    timer.start(interval, [self, &timer, interval, step] {
        if (!self || !self->m_processingTimersRunning)
            return;
        step();
        emit self->processingTick();
        self->repeatWhileProcessing(timer, interval, step);
    });
}

// Ignored without a running or paused take. The panel opens for any action, even an unknown one;
// resume then acts only on a paused take.
void RecordingPanelController::onCallNotificationAction(const QString &action)
{
    if (!m_services.recording || m_services.recording->state().status == RecordingStatus::idle)
        return;
    m_userMinimised = false;
    expandPanel(true);
    if (action == QLatin1String("resume")) {
        if (m_services.recording->state().status == RecordingStatus::paused)
            runDetached(awaitLogged(m_services.recording->resumeRecording(), QStringLiteral("resume failed: ")));
    } else if (action == QLatin1String("finish")) {
        // Waits for the next frame, so the panel has had a chance to open before finishing begins.
        later([this] { pressFinish(); });
    }
}

// Answers a finish asked for from outside the panel, without the confirmation. A request that
// comes while the saver is finishing, or with nothing recorded, is dropped.
void RecordingPanelController::onFinishRequested()
{
    if (m_saver->finishing() || !m_services.recording || m_services.recording->state().status == RecordingStatus::idle)
        return;
    QPointer<RecordingPanelController> self(this);
    if (m_services.finishing)
        m_services.finishing->set(true);
    // Captures nothing on purpose of lifetime: the lambda object is gone once this method returns,
    // while its coroutine may still be waiting. Parameters taken by value stay in the coroutine.
    auto finish = [](QPointer<RecordingPanelController> self, QCoro::Task<> work) -> QCoro::Task<> {
        co_await std::move(work);
        if (self && self->m_services.finishing)
            self->m_services.finishing->set(false);
    };
    runDetached(awaitLogged(finish(self, finishWithoutAsking()), QStringLiteral("requested finish failed: ")));
}

// Called after each state change, often several times for the same mode, so each step is guarded
// by a flag and acts once.
void RecordingPanelController::syncWithStates()
{
    const PanelMode current = mode();
    if (current == PanelMode::processing && !m_processingTimersRunning)
        startProcessingTimers();
    else if (current != PanelMode::processing && m_processingTimersRunning)
        stopProcessingTimers();

    // The recording can be idle while the saver is still finishing; resetting then would drop
    // settings the save may need.
    if (current == PanelMode::idle && !importMode() && !m_saver->finishing()) {
        m_chunkingStarted = false;
        if (m_autoOpened) {
            // The first idle moment after a take: its view state and captured settings go.
            m_autoOpened = false;
            m_userMinimised = false;
            m_saver->forgetCapturedSettings();
            later([this] {
                // Checked again after the frame, since a new take may have begun by then and its
                // session must stay. The session the saver holds is kept as well.
                const bool idle = !m_services.recording || m_services.recording->state().status == RecordingStatus::idle;
                if (idle && m_services.chunks && m_services.chunks->shared().get() != m_saver->heldChunkSession())
                    m_services.chunks->publish(nullptr);
            });
        }
    }
    if (current == PanelMode::recording && !m_chunkingStarted && m_services.chunks && !m_services.chunks->manager()) {
        // Set before the start, because the manager stays null while the session is being
        // prepared; without the flag each state change in that time would start another one.
        m_chunkingStarted = true;
        m_saver->captureSettings();
        runDetached(awaitLogged(initChunking(), QStringLiteral("chunking failed: ")));
    }
    if (current == PanelMode::recording && !m_expanded && !m_autoOpened && !m_userMinimised) {
        // Set even in a wide window, where nothing opens, because the idle branch above uses it to
        // know that a take needs tidying up.
        m_autoOpened = true;
        m_saver->captureSettings();
        if (!m_wideWindow)
            later([this] {
                // The person may have opened or minimised the panel while the frame was awaited,
                // and that choice stands.
                if (!m_expanded && !m_userMinimised)
                    expandPanel(true);
            });
    }
    // Sent last and whether or not the mode moved, so views read the flags after this pass has
    // settled them.
    emit changed();
}

} // namespace corvella
