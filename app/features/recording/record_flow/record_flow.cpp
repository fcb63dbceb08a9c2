/*
 * Runs a record tap from the first check to a running recording or a failure prompt. recordTap
 * wraps onRecordTap, which holds the busy flag around startRecordingFlow, where the actual steps
 * are. Services come either from the constructor or from attachTo, which fills the same struct
 * with functions that read the scope or emit signals. The flow suspends several times, and this
 * object or a notifier can be destroyed meanwhile, so they are held through QPointer and checked
 * again after a wait.
 */
#include "features/recording/record_flow/record_flow.h"

#include "audio/audio_capture.h"
#include "core/utils/system_settings.h"
#include "domain/audio/recorder/recorder_errors.h"
#include "domain/capture/guest_limit/guest_limit.h"
#include "features/recording/mic_prime/mic_privacy_prime_gate.h"
#include "features/recording/panel/recording_panel_controller.h"
#include "features/recording/panel/recording_panel_provider.h"
#include "features/recording/panel/recording_panel_saver.h"
#include "domain/capture/recording_notifier.h"
#include "domain/capture/recording_session.h"
#include "features/recording/tips/mic_check_recorder.h"
#include "domain/transcription/recording/transcription_notifier.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

namespace corvella {

namespace {

const QString kTag = QStringLiteral("RecordFlow");

} // namespace

// A null panel or transcription counts as holding nothing, so a flow without these services is not
// blocked here.
bool recorderHoldsUnsavedWork(const RecordingPanelController *panel, const TranscriptionNotifier *transcription)
{
    if (panel && (panel->saver().holdsBytes() || panel->saver().heldChunkSession() || panel->discardQuestion()))
        return true;
    return transcription && (transcription->state().partialRecoverable || transcription->heldSession());
}

RecordFlow::RecordFlow(QObject *parent)
    : ScopeAttachedObject(parent)
{
}

RecordFlow::RecordFlow(RecordFlowServices services, QObject *parent)
    : ScopeAttachedObject(parent)
    , m_services(std::move(services))
    , m_recording(m_services.recording)
    , m_transcription(m_services.transcription)
    , m_panel(m_services.panel)
    , m_micCheck(m_services.micCheck)
{
}

RecordFlow::~RecordFlow() = default;

// The mounted function stays unset on this path, so mounted() answers true. The functions that
// capture this are stored in m_services, a member, and so go away with the object.
void RecordFlow::attachTo(ProviderScope &scope)
{
    // The recording notifier is read first: when that throws, m_recording and m_panel both stay
    // null and startRecordingFlow stops at its check for a notifier. The other providers are read
    // outside the try, so an exception from them reaches the caller.
    try {
        m_recording = &recordingNotifier(scope);
        m_panel = &scope.read(recordingPanelControllerProvider);
    } catch (const std::logic_error &) {
        logLine(kTag, QStringLiteral("no recording session in this scope; record taps start nothing"));
    }
    m_transcription = &scope.read(transcriptionProvider);
    m_micCheck = &scope.read(micCheckRecorderProvider);
    QPointer<ProviderScope> scopeRef(&scope);
    m_services.reachedGuestLimit = [scopeRef]() -> std::optional<int> {
        return scopeRef ? reachedGuestNoteLimit(*scopeRef) : std::nullopt;
    };
    m_services.showLimitReached = [this](int limit) { emit limitReached(limit); };
    // The gate is looked up at each call, not when attaching, so QML may set primeGate later.
    // Without a gate there is nothing to ask and the microphone may start.
    m_services.maybeShowPrivacyPrime = [this]() -> QCoro::Task<bool> {
        QPointer<MicPrivacyPrimeGate> gate = m_primeGate;
        if (!gate)
            co_return true;
        auto shown = gate->maybeShow();
        co_return co_await std::move(shown);
    };
    // The kind travels as a number next to the options, and QML hands the same number back to
    // dialogAnswered.
    m_services.showDialog = [this](RecordFlowDialog dialog) {
        emit dialogWanted(dialog.confirmOptions(), int(dialog.kind));
    };
    m_services.openMicSettings = [] { return openAppSettings(); };
}

void RecordFlow::setWindowWidth(double width)
{
    if (m_windowWidth == width)
        return;
    m_windowWidth = width;
    emit windowWidthChanged();
}

// Keeps the script value for the property and wraps it in m_expand, the one function that expand()
// calls. A value that is not callable clears m_expand, so expanding then does nothing.
void RecordFlow::setExpandRecorderValue(const QJSValue &expand)
{
    m_expandValue = expand;
    if (expand.isCallable()) {
        m_expand = [this] {
            QJSValue call = m_expandValue;
            call.call();
        };
    } else {
        m_expand = nullptr;
    }
    emit expandRecorderChanged();
}

void RecordFlow::setPrimeGate(MicPrivacyPrimeGate *gate)
{
    if (m_primeGate == gate)
        return;
    m_primeGate = gate;
    emit primeGateChanged();
}

void RecordFlow::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

void RecordFlow::expand()
{
    if (m_expand)
        m_expand();
}

bool RecordFlow::mounted() const
{
    return !m_services.mounted || m_services.mounted();
}

void RecordFlow::showDialog(const RecordFlowDialog &dialog)
{
    if (mounted() && m_services.showDialog)
        m_services.showDialog(dialog);
}

// The busy flag is set before the first suspension, so a second tap during the privacy sheet or
// the start returns at once. It is cleared on success and on failure alike; if it stayed set,
// later taps would be ignored.
QCoro::Task<> RecordFlow::onRecordTap()
{
    if (m_busy)
        co_return;
    setBusy(true);
    QPointer<RecordFlow> self(this);
    try {
        auto flow = startRecordingFlow();
        co_await std::move(flow);
    } catch (...) {
        if (self)
            self->setBusy(false);
        throw;
    }
    if (self)
        setBusy(false);
}

// The lambda captures nothing and takes the pointer as a parameter, because a coroutine keeps its
// parameters in its own frame while captures would vanish with the temporary lambda.
void RecordFlow::recordTap()
{
    [](QPointer<RecordFlow> self) -> QCoro::Task<> {
        try {
            auto tap = self->onRecordTap();
            co_await std::move(tap);
        } catch (const std::exception &error) {
            logLine(kTag, QStringLiteral("the record flow failed: %1").arg(QString::fromUtf8(error.what())));
        }
    }(QPointer<RecordFlow>(this));
}

void RecordFlow::dialogAnswered(int kind, bool confirmed)
{
    // Only the refusal for good has somewhere to send the user.
    if (confirmed && kind == int(RecordFlowDialog::Kind::micAccessDeniedForGood) && m_services.openMicSettings)
        m_services.openMicSettings();
}

QCoro::Task<> RecordFlow::startRecordingFlow()
{
    QPointer<RecordFlow> self(this);
    const std::optional<int> limit = m_services.reachedGuestLimit ? m_services.reachedGuestLimit() : std::nullopt;
    if (limit) {
        // The flow ends at the limit even when the message cannot be shown.
        if (mounted() && m_services.showLimitReached)
            m_services.showLimitReached(*limit);
        co_return;
    }
    // A new recording would end up hiding what the recorder still holds, and cancelling the transcription
    // state would drop its error without a question: bring the recorder forward instead.
    if (recorderHoldsUnsavedWork(m_panel, m_transcription)) {
        expand();
        co_return;
    }
    // This must come after the check for unsaved work, which reads the state that is cancelled
    // here.
    if (m_transcription)
        m_transcription->cancel();

    bool mayStart = true;
    if (m_services.maybeShowPrivacyPrime) {
        auto prime = m_services.maybeShowPrivacyPrime();
        mayStart = co_await std::move(prime);
    }
    // self is tested first, since mounted() reads members and must not run on a destroyed object.
    if (!self || !mayStart || !mounted())
        co_return;

    // A running microphone check gives the microphone back first, so that its stop cannot end the new capture.
    if (QPointer<MicCheckRecorder> check = m_micCheck; check && check->capturing()) {
        // A check that fails to stop is only logged, and the recording is still attempted.
        try {
            auto handBack = check->handBack();
            co_await std::move(handBack);
        } catch (const std::exception &error) {
            logLine(kTag, QStringLiteral("the microphone check did not stop cleanly: %1")
                              .arg(QString::fromUtf8(error.what())));
        }
        if (!self)
            co_return;
    }

    QPointer<RecordingNotifier> recording = m_recording;
    if (!recording)
        co_return;
    // The handlers only choose the prompt; it is shown after the self check below, because this
    // object may have been destroyed during the start. The general handler comes last so that a
    // refused permission or a capture error gets its own prompt.
    std::optional<RecordFlowDialog> failure;
    try {
        auto start = recording->startRecording();
        co_await std::move(start);
    } catch (const MicPermissionDeniedException &denied) {
        failure = micAccessDialog(denied.permanentlyDenied());
    } catch (const AudioCaptureError &error) {
        logLine(kTag, QStringLiteral("starting the recording failed: %1").arg(QString::fromUtf8(error.what())));
        failure = error.kind() == AudioCaptureError::Kind::NoInputDevice ? noMicrophoneDialog() : unableToStartDialog();
    } catch (const std::exception &error) {
        logLine(kTag, QStringLiteral("starting the recording failed: %1").arg(QString::fromUtf8(error.what())));
        failure = unableToStartDialog();
    }
    if (!self)
        co_return;
    if (failure) {
        showDialog(*failure);
        co_return;
    }
    // The width is read after the start, so a resize during the wait counts. 599 expands the
    // recorder and 600 does not; a width that was never set is 0 and expands it too.
    if (m_windowWidth < kRecordFlowDockMinWidth)
        expand();
}

} // namespace corvella
