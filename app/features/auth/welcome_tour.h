#pragma once

#include "features/auth/timed_animation.h"
#include "features/auth/welcome_feature.h"

#include <QObject>

#include <optional>

namespace corvella {

class FrameClock;

// The welcome tour of the login screen: shows each feature for 3.5 s in turn, for ever, until the user picks
// a feature (or opens the e-mail sheet), which ends it for the rest of the screen's life. A long press on the
// illustration only pauses it.
class WelcomeTour : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 stepMs = 3500;

    explicit WelcomeTour(FrameClock &clock, QObject *parent = nullptr);

    WelcomeFeature feature() const { return m_feature; }
    bool touring() const { return m_touring; }
    // How far the current step has run, while the tour is on; none once it is off.
    std::optional<double> progress() const;

    // Called once when the screen is first shown; later calls do nothing. With reduced motion the tour is
    // switched off and never starts.
    void begin(bool reduceMotion);
    // Ends the tour for good; the current feature stays.
    void stop();
    // A chip was tapped: the tour ends and the feature becomes current.
    void select(WelcomeFeature feature);

    // Long press on the illustration, only while the tour is on.
    void pressStarted();
    void pressEnded();
    void pressCancelled();

signals:
    // Feature, touring or progress changed.
    void changed();

private:
    void next();

    TimedAnimation m_step;
    WelcomeFeature m_feature = WelcomeFeature::voice;
    bool m_touring = true;
    bool m_begun = false;
};

} // namespace corvella
