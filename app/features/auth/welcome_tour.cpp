/*
 * Steps through the welcome features on one timed animation: each completion moves to the next
 * feature and restarts the animation from 0. The touring flag gates every path, and once cleared
 * it is never set again.
 */
#include "features/auth/welcome_tour.h"

namespace corvella {

WelcomeTour::WelcomeTour(FrameClock &clock, QObject *parent)
    : QObject(parent)
    , m_step(clock, stepMs, this)
{
    connect(&m_step, &TimedAnimation::valueChanged, this, [this] {
        if (m_touring)
            emit changed();
    });
    connect(&m_step, &TimedAnimation::completed, this, &WelcomeTour::next);
}

std::optional<double> WelcomeTour::progress() const
{
    if (!m_touring)
        return std::nullopt;
    return m_step.value();
}

void WelcomeTour::begin(bool reduceMotion)
{
    if (m_begun)
        return;
    m_begun = true;
    if (!m_touring)
        return;
    if (reduceMotion) {
        m_touring = false;
        emit changed();
        return;
    }
    m_step.forward(0);
}

void WelcomeTour::stop()
{
    if (!m_touring)
        return;
    m_step.stop();
    m_touring = false;
    emit changed();
}

void WelcomeTour::select(WelcomeFeature feature)
{
    // stop() notifies while the old feature is still current, so picking another chip during the
    // tour emits changed() twice.
    stop();
    if (m_feature == feature)
        return;
    m_feature = feature;
    emit changed();
}

void WelcomeTour::pressStarted()
{
    if (m_touring)
        m_step.stop();
}

void WelcomeTour::pressEnded()
{
    if (m_touring && m_begun)
        m_step.resume();
}

void WelcomeTour::pressCancelled()
{
    // A cancel may come without the step having been paused; a step still running is left alone.
    if (m_touring && m_begun && !m_step.isRunning())
        m_step.resume();
}

void WelcomeTour::next()
{
    if (!m_touring)
        return;
    m_feature = nextWelcomeFeature(m_feature);
    m_step.forward(0);
    emit changed();
}

} // namespace corvella
