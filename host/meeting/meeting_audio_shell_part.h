#pragma once

#include "host/shell/seams/shell_meeting_audio.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

namespace corvella {

class MacShell;
class MeetingAudio;
class SettingsPages;

// The shell's side of the capture: the trial the app asks for, the shell's "meeting audio on" that follows
// the capture, and the retry that runs after the user was sent to the sound settings, every 2 s while a
// recording runs and nothing is captured yet.
class MeetingAudioShellPart final : public QObject, public ShellMeetingAudio
{
    Q_OBJECT
public:
    static constexpr int kRetryMs = 2000;

    // Neither is owned.
    MeetingAudioShellPart(MeetingAudio &audio, SettingsPages &pages);

    // The shell the part belongs to; its "meeting audio on" follows the capture from now on.
    void bind(MacShell &shell);

    QCoro::Task<bool> probe() override;
    void stopRetry() override;
    void openSettings() override;

    bool retrying() const { return m_retry.isActive(); }

private:
    void tick();

    MeetingAudio &m_audio;
    SettingsPages &m_pages;
    QPointer<MacShell> m_shell;
    QTimer m_retry;
};

} // namespace corvella
