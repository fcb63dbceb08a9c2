/*
 * Runs the welcome illustration from two animations on one frame clock, m_in for the entrance and
 * m_play for the sample, both going from 0 to 1. Nothing moves before attach(); until then the
 * getters report the finished state. settle() chooses between showing the end at once and
 * starting, and runs again when reduced motion or visibility changes. Animation steps only emit
 * signals; frame() then computes the picture from the feature and the current progress.
 */
#include "features/auth/qml/welcome_proof_model.h"

#include "features/auth/frame_clock.h"
#include "core/motion/motion_preference.h"
#include "providers/provider_scope.h"

namespace corvella {

namespace {

template<size_t N>
QVariantList listOf(const std::array<double, N> &values)
{
    QVariantList list;
    list.reserve(qsizetype(N));
    for (double value : values)
        list.append(value);
    return list;
}

} // namespace

ProofFrameView ProofFrameView::of(const ProofFrame &frame)
{
    ProofFrameView view;
    view.input = frame.input;
    view.scanning = frame.scanning;
    view.title = frame.title;
    view.lines = listOf(frame.lines);
    view.question = frame.question;
    view.answer = frame.answer;
    view.mapLines = frame.mapLines;
    view.centreScale = frame.centreScale;
    view.branches = listOf(frame.branches);
    view.wave = listOf(frame.wave);
    view.scanOffset = frame.scanOffset;
    view.playScale = frame.playScale;
    view.litBars = frame.litBars;
    return view;
}

WelcomeProofModel::WelcomeProofModel(QObject *parent)
    : ScopeAttachedObject(parent)
{
}

WelcomeProofModel::~WelcomeProofModel() = default;

void WelcomeProofModel::attach(FrameClock &clock, MotionPreference &motion)
{
    m_motion = &motion;
    m_in = std::make_unique<TimedAnimation>(clock, kProofEntranceMs);
    m_play = std::make_unique<TimedAnimation>(clock, kProofPlayMs);
    connect(m_in.get(), &TimedAnimation::valueChanged, this, &WelcomeProofModel::entranceChanged);
    connect(m_play.get(), &TimedAnimation::valueChanged, this, &WelcomeProofModel::frameChanged);
    connect(&motion, &MotionPreference::reducedChanged, this, &WelcomeProofModel::settle);
    // Whether it takes over is decided as it is made: the screen counts its layouts once this one is loaded.
    m_takesOver = m_continuing;
    settle();
}

void WelcomeProofModel::attachTo(ProviderScope &scope)
{
    attach(scope.read(frameClockProvider), scope.read(motionPreferenceProvider));
}

void WelcomeProofModel::settle()
{
    const bool still = m_motion && m_motion->reduced();
    if (still != m_still) {
        m_still = still;
        emit stillChanged();
    }
    // Value 0 while not running means the entrance has not begun. A picture that takes over
    // therefore jumps to the end once, and later calls pass by because the value is then 1.
    if (still || (m_takesOver && m_in->value() == 0 && !m_in->isRunning())) {
        // The complete picture at once, with no movement.
        m_in->jumpTo(1);
        m_play->jumpTo(1);
        return;
    }
    // The entrance runs once per life of the view, once it shows.
    if (m_shown && m_in->value() == 0 && !m_in->isRunning()) {
        m_in->forward(0);
        m_play->forward(0);
    }
}

void WelcomeProofModel::setContinuing(bool continuing)
{
    if (m_continuing == continuing)
        return;
    m_continuing = continuing;
    emit continuingChanged();
}

void WelcomeProofModel::setShown(bool shown)
{
    if (m_shown == shown)
        return;
    m_shown = shown;
    emit shownChanged();
    // Before attach() only the flag is kept; attach() ends with settle(), which reads it.
    if (m_in)
        settle();
}

void WelcomeProofModel::setFeature(int feature)
{
    // An index that matches no feature falls back to voice.
    const WelcomeFeature next = welcomeFeatureFromIndex(feature).value_or(WelcomeFeature::voice);
    if (next == m_feature)
        return;
    m_feature = next;
    emit featureChanged();
    if (m_play) {
        if (m_still)
            m_play->jumpTo(1);
        else
            m_play->forward(0);
    }
    // Needed even though the animation signals too: jumpTo(1) is silent when the value is already
    // 1, yet the new feature has a different frame.
    emit frameChanged();
}

ProofFrameView WelcomeProofModel::frame() const
{
    return ProofFrameView::of(proofFrame(m_feature, t()));
}

ProofFrameView WelcomeProofModel::frameAt(int feature, double t) const
{
    // Uses only its arguments, so the result does not follow the running animation.
    return ProofFrameView::of(proofFrame(welcomeFeatureFromIndex(feature).value_or(WelcomeFeature::voice), t));
}

double WelcomeProofModel::entranceOpacity() const
{
    return proofEntranceOpacity(m_in ? m_in->value() : 1.0);
}

double WelcomeProofModel::entranceShift() const
{
    return proofEntranceShift(m_in ? m_in->value() : 1.0);
}

} // namespace corvella
