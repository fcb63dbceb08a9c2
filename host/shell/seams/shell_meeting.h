#pragma once

#include <QString>

namespace corvella {

// What the shell asks of the detection of calls and its prompts. Until those exist nothing is detected and no
// prompt is ever shown.
class ShellMeeting
{
public:
    virtual ~ShellMeeting() = default;
    // Wires the detector to the shell and starts it; once, at attach.
    virtual void startDetector() { }
    // Closes the prompt to record a call, when one is shown.
    virtual void closePrompt() { }
    // The recording bookkeeping of the prompts: the status before the one the shell holds now.
    virtual void recordingStatusChanged(const QString &from) { Q_UNUSED(from); }
};

} // namespace corvella
