/*
 * Drives the append of one recording for a QML page. attach() stores the services and starts three
 * repeating ticks, start() launches the append, and onStateChanged() copies each new transcription
 * state until close() ends the run. The getters compute their values from that copy and the tick
 * counters, so viewChanged follows a change to either. m_closed is the shared latch: once it is
 * set, ticks, state changes, start() and confirmCancel() do nothing.
 */
#include "features/recording/processing/processing_screen_controller.h"

#include "core/l10n/current_app_locale.h"
#include "core/motion/motion_preference.h"
#include "core/router/app_router.h"
#include "domain/capture/processing_requests.h"
#include "features/recording/processing/processing_texts.h"
#include "domain/transcription/recording/transcription_notifier.h"
#include "domain/settings/providers/selected_language.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QElapsedTimer>

namespace corvella {

namespace {

std::chrono::milliseconds steadyNow()
{
    // The first call starts the clock and later readings count from there, so only the difference
    // between two readings has a meaning.
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return std::chrono::milliseconds(clock.elapsed());
}

} // namespace

ProcessingScreenController::ProcessingScreenController(QObject *parent)
    : ScopeAttachedObject(parent)
{
    // The text getters look their wording up when read, so a language change only has to make the
    // views read them again.
    m_localeConnection = connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this,
                                 &ProcessingScreenController::viewChanged);
}

ProcessingScreenController::~ProcessingScreenController() = default;

void ProcessingScreenController::attachTo(ProviderScope &scope)
{
    // Attaching twice would connect the signals again and reset the start time, so services
    // already given through attach() stay.
    if (m_deps)
        return;
    // The lambdas below hold these as QPointers: once the target is gone, the language reads as
    // empty and the page is not popped.
    QPointer<SelectedLanguageNotifier> language(&scope.read(selectedLanguageProvider));
    QPointer<Router> router(&scope.read(appRouterProvider).router());
    // The request is looked up here, once. setRequestId() does not repeat the lookup, so the id
    // has to be set before the scope is attached.
    attach(Deps{
        .transcription = scope.read(transcriptionProvider),
        .request = scope.read(processingRequestsProvider).find(m_requestId),
        .selectedLanguage = [language] { return language ? language->selected() : QString(); },
        // The style picker is not built yet: the note's own style is kept.
        .selectedStyleId = [] { return std::optional<QString>(); },
        .closePage = [router] {
            if (router)
                router->pop();
        },
        .motion = &scope.read(motionPreferenceProvider),
        .now = {},
        .timers = {},
    });
}

void ProcessingScreenController::attach(Deps deps)
{
    if (!deps.now)
        deps.now = steadyNow;
    if (!deps.timers)
        deps.timers = [] { return std::make_unique<QtTriageTimer>(); };
    // Deps holds a reference member and so cannot be assigned; emplace builds it in place.
    m_deps.emplace(std::move(deps));
    m_request = m_deps->request;
    m_motion = m_deps->motion;
    if (m_motion)
        connect(m_motion, &MotionPreference::reducedChanged, this, &ProcessingScreenController::viewChanged);
    m_startedAt = m_deps->now();
    // The connection below reports only later changes, so the current state is copied first.
    m_state = m_deps->transcription.state();
    m_stateConnection = connect(&m_deps->transcription, &TranscriptionNotifier::stateChanged, this,
                                &ProcessingScreenController::onStateChanged);
    m_elapsedTimer = m_deps->timers();
    m_messageTimer = m_deps->timers();
    m_tipTimer = m_deps->timers();
    // Elapsed time is measured against the start, not counted in ticks, so a late tick does not
    // make the clock drift.
    schedule(*m_elapsedTimer, kElapsedTick, [this] { m_elapsed = m_deps->now() - m_startedAt; });
    schedule(*m_messageTimer, kMessageTick, [this] { ++m_messageCounter; });
    // Wraps after the last tip: with six tips, index 5 goes to (5 + 1) % 6 = 0.
    schedule(*m_tipTimer, kTipTick, [this] { m_tipIndex = (m_tipIndex + 1) % int(processing_texts::tips().size()); });
    emit viewChanged();
}

// Makes a repeating tick from a one-shot timer: each firing runs the tick, tells the views and
// starts the same timer again. The timer is captured by reference, so it must be one of the
// members this controller owns.
void ProcessingScreenController::schedule(TriageTimer &timer, std::chrono::milliseconds every, std::function<void()> tick)
{
    timer.start(every, [this, &timer, every, tick] {
        if (m_closed)
            return;
        tick();
        emit viewChanged();
        schedule(timer, every, tick);
    });
}

void ProcessingScreenController::setRequestId(const QString &id)
{
    if (id == m_requestId)
        return;
    m_requestId = id;
    emit requestIdChanged();
}

bool ProcessingScreenController::working() const
{
    // Idle counts as working, so the motion already runs before the append reports its first step.
    return m_state.step != TranscriptionStep::completed && m_state.step != TranscriptionStep::error && !m_closed;
}

bool ProcessingScreenController::animate() const
{
    return working() && !(m_motion && m_motion->reduced());
}

QString ProcessingScreenController::stepCounter() const
{
    return processing_texts::stepCounter(m_state.step);
}

QString ProcessingScreenController::stepLabel() const
{
    return processing_texts::stepLabel(m_state.step);
}

QString ProcessingScreenController::elapsedText() const
{
    return processing_texts::elapsed(m_elapsed);
}

QString ProcessingScreenController::statusLine() const
{
    if (!m_state.statusMessage.isEmpty())
        return m_state.statusMessage;
    const QStringList lines = processing_texts::messages(m_state.step);
    return lines.at(m_messageCounter % lines.size());
}

QString ProcessingScreenController::tipText() const
{
    return processing_texts::tips().value(m_tipIndex);
}

QString ProcessingScreenController::errorTitle() const
{
    return processing_texts::errorTitle();
}

QString ProcessingScreenController::errorMessage() const
{
    // The fallback covers only a missing message; one that is present but empty is shown as it is.
    return m_state.errorMessage.value_or(processing_texts::unknownError());
}

QString ProcessingScreenController::retryLabel() const
{
    return processing_texts::retry();
}

QString ProcessingScreenController::cancelLabel() const
{
    return processing_texts::cancel();
}

QString ProcessingScreenController::cancelTitle() const
{
    return processing_texts::cancelTitle();
}

QString ProcessingScreenController::cancelMessage() const
{
    return processing_texts::cancelMessage();
}

QString ProcessingScreenController::cancelConfirmLabel() const
{
    return processing_texts::cancelConfirm();
}

void ProcessingScreenController::start()
{
    if (!m_deps || m_closed)
        return;
    // Also null when the request was destroyed after attach(), since m_request is a QPointer.
    if (!m_request) {
        logLine(QStringLiteral("Processing"), QStringLiteral("No recording to append; only Cancel is left"));
        return;
    }
    const QString language = m_deps->selectedLanguage ? m_deps->selectedLanguage() : QString();
    const std::optional<QString> styleId = m_deps->selectedStyleId ? m_deps->selectedStyleId() : std::nullopt;
    // Followed through the state; the task finishes on its own.
    [[maybe_unused]] auto appending = m_deps->transcription.appendToNote(
        m_request->audio(), m_request->note(), language, styleId, m_request->durationSeconds());
}

void ProcessingScreenController::confirmCancel()
{
    if (!m_deps || m_closed)
        return;
    m_deps->transcription.cancel();
    close(false);
}

void ProcessingScreenController::onStateChanged()
{
    if (m_closed)
        return;
    m_state = m_deps->transcription.state();
    emit viewChanged();
    // Completion without a note id leaves the screen open.
    if (m_state.step == TranscriptionStep::completed && m_state.noteId)
        close(true);
}

void ProcessingScreenController::close(bool appended)
{
    if (m_closed)
        return;
    // Set before any signal or callback below, so a nested call to close() returns at once. The
    // timers exist here because both callers run only after attach().
    m_closed = true;
    m_elapsedTimer->cancel();
    m_messageTimer->cancel();
    m_tipTimer->cancel();
    // Settling the append below may change the transcription state again; the closed screen no
    // longer follows it.
    disconnect(m_stateConnection);
    emit closedChanged();
    emit viewChanged();
    // The request gets its result before the page goes. closePage() stays last, as popping the
    // page may end this controller's life.
    if (m_request)
        m_request->finish(appended);
    if (appended)
        m_deps->transcription.settleCompletedAppend();
    if (m_deps->closePage)
        m_deps->closePage();
}

} // namespace corvella
