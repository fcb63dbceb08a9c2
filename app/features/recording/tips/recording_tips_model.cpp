/*
 * Feeds the recording tips sheet and carries out its buttons, on top of a MicCheck that does the
 * checking. The constructor only listens for a language change; componentComplete then gathers
 * what the app's providers offer into a set of seams and builds the MicCheck from them. From there
 * a change in the check, the language or the motion setting comes out as the one changed signal,
 * and the getters compute their answer anew on each read. Before completion there is no check, and
 * the getters fall back to quiet defaults.
 */
#include "recording_tips_model.h"

#include "core/l10n/current_app_locale.h"
#include "core/motion/motion_preference.h"
#include "core/recording_strip/recording_state.h"
#include "core/services/app_config_service.h"
#include "core/utils/system_settings.h"
#include "features/recording/mic_prime/mic_privacy_prime_gate.h"
#include "features/recording/tips/mic_check.h"
#include "features/recording/tips/mic_check_recorder.h"
#include "features/recording/tips/recording_tips_texts.h"
#include "providers/provider_scope.h"

#include <QVariantMap>

#include <algorithm>

namespace corvella {

namespace texts = recording_tips_texts;

// No text is cached here, so emitting changed is enough to make the bindings fetch their wording
// again in the new language.
RecordingTipsModel::RecordingTipsModel(QObject *parent)
    : QObject(parent)
{
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &RecordingTipsModel::changed);
}

// Defined here and not in the header, where MicCheck is only declared: unique_ptr needs the full
// type to delete it.
RecordingTipsModel::~RecordingTipsModel() = default;

void RecordingTipsModel::componentComplete()
{
    // Without a scope the check is still built, but with the prime seam alone, and both the start
    // request and the motion setting stay null.
    ProviderScope *scope = ProviderScope::of(this);
    MicCheck::Seams seams;
    if (scope) {
        // The lambdas below run later, when the check calls them, and the scope may be gone by
        // then. The recorder seam then gives null and the config seam gives the defaults.
        QPointer<ProviderScope> guardedScope = scope;
        seams.recorder = [guardedScope]() -> MicCheckRecorder * {
            return guardedScope ? &guardedScope->read(micCheckRecorderProvider) : nullptr;
        };
        seams.recordingState = &scope->read(recordingStateProvider);
        seams.config = [guardedScope] {
            return guardedScope ? guardedScope->read(appConfigServiceProvider).current() : AppConfig::defaults();
        };
        m_startRequest = &scope->read(startRecordingRequestProvider);
        m_motion = &scope->read(motionPreferenceProvider);
        connect(m_motion, &MotionPreference::reducedChanged, this, &RecordingTipsModel::changed);
    }
    QPointer<RecordingTipsModel> self = this;
    // The gate is looked up when a check asks, not here, so QML may set primeGate after completion
    // and it still counts.
    seams.prime = [self]() -> QCoro::Task<bool> {
        if (!self || !self->m_gate)
            co_return true;
        auto decision = self->m_gate->maybeShow();
        const bool mayStart = co_await std::move(decision);
        co_return mayStart && self;
    };
    // Every seam has to be filled before this line, since the whole set is moved into the check.
    m_check = std::make_unique<MicCheck>(std::move(seams));
    connect(m_check.get(), &MicCheck::changed, this, &RecordingTipsModel::changed);
    connect(m_check.get(), &MicCheck::recordingIdleChanged, this, &RecordingTipsModel::changed);
    // Bindings read before this point got the fallbacks for a missing check; this makes them read
    // again.
    emit changed();
}

// The cast goes by number, so this enum and the stage of MicCheck must keep the same order. The
// fallback is Tips, which means Denied and Failed can only be seen while m_check exists. The
// problem methods below rely on that and use m_check with no null test of their own.
RecordingTipsModel::Stage RecordingTipsModel::stage() const
{
    return m_check ? Stage(m_check->stage()) : Tips;
}

QString RecordingTipsModel::title() const
{
    const Stage current = stage();
    return current == Checking || current == Result ? texts::checkTitle() : texts::tipsTitle();
}

QVariantList RecordingTipsModel::tips() const
{
    return texts::tips();
}

// False until the check exists. Later it follows the recorder through recordingIdleChanged, which
// componentComplete passes on as changed.
bool RecordingTipsModel::canCheck() const
{
    return m_check && m_check->recordingIdle();
}

bool RecordingTipsModel::checkStarting() const
{
    return m_check && m_check->starting();
}

double RecordingTipsModel::lastLevel() const
{
    return m_check ? m_check->lastLevel() : 0.0;
}

double RecordingTipsModel::position() const
{
    return m_check ? m_check->position() : 0.0;
}

// The cast to double keeps the division from being a whole-number one, which would stay at 0 until
// the last sample. Half of the needed samples gives 0.5, and samples beyond the needed count stay
// at 1.
double RecordingTipsModel::progress() const
{
    return m_check ? std::clamp(double(m_check->samples()) / MicCheck::kSamplesNeeded, 0.0, 1.0) : 0.0;
}

QString RecordingTipsModel::progressValue() const
{
    return texts::progressValue(progress());
}

bool RecordingTipsModel::reducedMotion() const
{
    return m_motion && m_motion->reduced();
}

WaveformBufferController *RecordingTipsModel::wave() const
{
    return m_check ? &m_check->wave() : nullptr;
}

QString RecordingTipsModel::verdictText() const
{
    return m_check ? texts::verdictText(m_check->verdict()) : QString();
}

QString RecordingTipsModel::verdictIcon() const
{
    return m_check ? texts::verdictIcon(m_check->verdict()) : QString();
}

int RecordingTipsModel::verdict() const
{
    return int(m_check ? m_check->verdict() : LevelVerdict::good);
}

QColor RecordingTipsModel::verdictColor(int verdict, bool dark)
{
    // QML passes a plain int, so it is brought into the enum's range before the cast: -1 is
    // treated as 0 and 5 as 2.
    return texts::verdictColor(LevelVerdict(std::clamp(verdict, 0, 2)), dark);
}

QString RecordingTipsModel::problemMessage() const
{
    if (stage() == Denied)
        return texts::deniedMessage(m_check->permanentlyDenied());
    if (stage() == Failed)
        return m_check->noMicrophone() ? texts::noMicrophoneMessage() : texts::failedMessage();
    return {};
}

// Any stage other than a permanent denial gets the "Try again" label, even those that show no
// problem. The condition must stay the same as in problemAction, or the label and the action part
// ways.
QString RecordingTipsModel::problemButton() const
{
    return stage() == Denied && m_check->permanentlyDenied() ? texts::openSettings() : texts::tryAgain();
}

QVariantMap RecordingTipsModel::texts() const
{
    return {
        {QStringLiteral("tryCheck"), texts::tryCheck()},
        {QStringLiteral("busyNote"), texts::finishRecordingFirst()},
        {QStringLiteral("speakPrompt"), texts::speakPrompt()},
        {QStringLiteral("nothingSaved"), texts::nothingSaved()},
        {QStringLiteral("checkLabel"), texts::checkTitle()},
        {QStringLiteral("startRecording"), texts::startRecording()},
        {QStringLiteral("tryAgain"), texts::tryAgain()},
    };
}

void RecordingTipsModel::startCheck()
{
    if (m_check)
        m_check->startCheck();
}

// One start at most is asked for: the opener's own action wins over the app's request. With
// neither present the sheet is only asked to close.
void RecordingTipsModel::startRecording()
{
    emit closeRequested();
    if (m_hasStartAction)
        emit startActionRequested();
    else if (m_startRequest)
        m_startRequest->bump();
}

// After a permanent denial the button leads to the app's settings; a refusal that can still
// change, or a failed start, runs the check again.
void RecordingTipsModel::problemAction()
{
    if (stage() == Denied && m_check->permanentlyDenied())
        openAppSettings();
    else
        startCheck();
}

} // namespace corvella
