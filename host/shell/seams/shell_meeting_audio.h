#pragma once

#include <QCoro/QCoroTask>

namespace corvella {

// What the shell asks of the capture of the computer's own sound: the trial capture, and the retry that runs
// while the user is sent to the sound settings. Until it exists nothing is captured and the trial fails.
class ShellMeetingAudio
{
public:
    virtual ~ShellMeetingAudio() = default;
    // A short trial capture; whether it worked.
    virtual QCoro::Task<bool> probe() { co_return false; }
    // Stops retrying a capture that could not start; nothing when none retries.
    virtual void stopRetry() { }
    // Opens the desktop's sound settings and retries the capture while the recording runs.
    virtual void openSettings() { }
};

} // namespace corvella
