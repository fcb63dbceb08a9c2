/*
 * Passes the capture's state to the shell and retries a capture that could not start. openSettings
 * starts the timer, and each tick either asks the capture to try again or, once the capture is on
 * or the recording is over, stops the timer. bind comes first, because a tick without a shell ends
 * the retrying.
 */
#include "host/meeting/meeting_audio_shell_part.h"

#include "host/meeting/meeting_audio.h"
#include "host/platform/settings_pages.h"
#include "host/shell/mac_shell.h"

namespace corvella {

MeetingAudioShellPart::MeetingAudioShellPart(MeetingAudio &audio, SettingsPages &pages)
    : m_audio(audio)
    , m_pages(pages)
{
    m_retry.setInterval(kRetryMs);
    connect(&m_retry, &QTimer::timeout, this, &MeetingAudioShellPart::tick);
}

void MeetingAudioShellPart::bind(MacShell &shell)
{
    m_shell = &shell;
    // Shown on a later turn, as the capture's answer goes out first.
    connect(&m_audio, &MeetingAudio::capturingChanged, &shell, &MacShell::setMeetingAudioOn, Qt::QueuedConnection);
}

QCoro::Task<bool> MeetingAudioShellPart::probe()
{
    return m_audio.probe();
}

void MeetingAudioShellPart::stopRetry()
{
    m_retry.stop();
}

void MeetingAudioShellPart::openSettings()
{
    m_pages.open(SettingsPage::sound);
    // Starting a running timer begins its 2 s anew, so the count runs from the latest visit.
    m_retry.start();
}

void MeetingAudioShellPart::tick()
{
    if (!m_shell || m_shell->meetingAudioOn() || !m_shell->isRecording()) {
        m_retry.stop();
        return;
    }
    QCoro::connect(m_audio.retry(), this, [] {});
}

} // namespace corvella
