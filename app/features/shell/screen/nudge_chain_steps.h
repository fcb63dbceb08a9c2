#pragma once

#include <QCoroTask>

#include <functional>

namespace corvella {

// The one-time questions the shell asks after sign-in, in the order it asks them.
enum class NudgeStep { language, survey, macSetup, retention, push, reminders };

// What the first-run chain reads and shows outside itself: the profile, the steps other areas own and the push
// nudge's cadence. The shell's services implement it over the app's providers; tests write the calls down.
class NudgeChainSteps
{
public:
    virtual ~NudgeChainSteps() = default;

    // Waits for the profile to load, giving up after the given time.
    virtual QCoro::Task<void> waitForProfile(int waitMs) = 0;
    // The steps other areas own (language, survey, desktop set-up, retention); true when they showed. The
    // check is asked again just before a step's view opens.
    virtual QCoro::Task<bool> showStep(NudgeStep step, std::function<bool()> canInterrupt) = 0;
    // The push-permission nudge's cadence.
    virtual QCoro::Task<bool> shouldNudgePush() = 0;
    virtual QCoro::Task<void> markPushNudged() = 0;
};

} // namespace corvella
