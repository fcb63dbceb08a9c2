/*
 * Runs a 0 to 1 animation for each new sample and reports progress through ticked(), skipping the
 * run under reduced motion.
 */
#include "arrival_animation.h"

#include "core/motion/motion_preference.h"
#include "providers/provider_scope.h"

namespace corvella {

ArrivalAnimation::ArrivalAnimation(int durationMs, QObject *parent)
    : QObject(parent)
{
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setDuration(durationMs);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, &ArrivalAnimation::ticked);
}

void ArrivalAnimation::followMotionOf(const QObject *qmlObject)
{
    ProviderScope *scope = ProviderScope::of(qmlObject);
    if (!scope)
        return;
    m_motion = &scope->read(motionPreferenceProvider);
    connect(m_motion, &MotionPreference::reducedChanged, this, &ArrivalAnimation::reducedMotionChanged);
    emit reducedMotionChanged();
}

bool ArrivalAnimation::reducedMotion() const
{
    return m_motion && m_motion->reduced();
}

qreal ArrivalAnimation::value() const
{
    // Anything but a running animation counts as settled, including the time before the first
    // restart.
    return m_animation.state() == QAbstractAnimation::Running ? m_animation.currentValue().toReal() : 1.0;
}

void ArrivalAnimation::restart()
{
    // Stopping first matters: start() does nothing on an animation that is already running.
    m_animation.stop();
    if (!reducedMotion())
        m_animation.start();
    // Emitted even without a run, so reduced motion still gets its repaint.
    emit ticked();
}

} // namespace corvella
