#pragma once

#include <QString>
#include <QStringList>

namespace corvella {

// What the shell asks of the detection of calls and its prompts. Until those exist nothing is detected and no
// prompt is ever shown.
class ShellMeeting
{
public:
    virtual ~ShellMeeting() = default;
    // Wires the detector to the shell and starts it, or has it start once a user is signed in; once, at attach.
    virtual void startDetector() { }
    // Closes the prompt to record a call, when one is shown.
    virtual void closePrompt() { }
    // The recording bookkeeping of the prompts: the status before the one the shell holds now.
    virtual void recordingStatusChanged(const QString &from) { Q_UNUSED(from); }
    // The two switches: each flips the shell's value and keeps it.
    virtual void toggleMeetingPrompts() { }
    virtual void toggleMeetingAutoStop() { }
    // The names of the known call applications, without repeats, and those the user muted.
    virtual QStringList callAppNames() const { return {}; }
    virtual QStringList mutedApps() const { return {}; }
    // Whether the prompt asks for the application again (on) or never (off).
    virtual void setAskForApp(const QString &name, bool on)
    {
        Q_UNUSED(name);
        Q_UNUSED(on);
    }
};

} // namespace corvella
