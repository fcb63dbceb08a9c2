/*
 * Turns the shell's state into the texts and flags the bar's view binds to, and the view's button
 * presses into calls on the shell. It stores no copy of that state: each getter asks the shell
 * anew, and one changed signal makes the view read every property again. Once the shell is gone
 * the getters fall back to defaults and the buttons do nothing. Drags do not touch the shell; they
 * go out as signals.
 */
#include "host/shell/recording_pill_model.h"

#include "host/shell/mac_shell.h"

namespace corvella {

RecordingPillModel::RecordingPillModel(MacShell &shell, QObject *parent)
    : QObject(parent)
    , m_shell(&shell)
{
    // The loop needs all four signals to have the same signature. There is no timer here, so the
    // clock in the view moves on only when the shell emits one of them.
    for (auto signal : {&MacShell::stateChanged, &MacShell::darkChanged, &MacShell::labelsChanged,
                        &MacShell::settingsChanged})
        connect(&shell, signal, this, &RecordingPillModel::changed);
}

QString RecordingPillModel::rowState() const
{
    if (!m_shell)
        return QStringLiteral("working");
    // Asked first, so a running recording wins even when after() says "ready".
    if (m_shell->isRecording())
        return QStringLiteral("recording");
    if (m_shell->after() == QLatin1String("ready"))
        return QStringLiteral("ready");
    return QStringLiteral("working");
}

QString RecordingPillModel::clock() const
{
    return MacShell::clock(m_shell ? m_shell->elapsed() : 0);
}

bool RecordingPillModel::paused() const
{
    return m_shell && m_shell->status() == QLatin1String("paused");
}

bool RecordingPillModel::meetingAudioOn() const
{
    // Without a shell this counts as on, so the microphone-only text is not shown.
    return !m_shell || m_shell->meetingAudioOn();
}

bool RecordingPillModel::canOpen() const
{
    return m_shell && m_shell->savedNoteId().has_value();
}

bool RecordingPillModel::dark() const
{
    return !m_shell || m_shell->dark();
}

QString RecordingPillModel::label(const char *key, const char *english) const
{
    // The key is read as Latin-1 but the English text as UTF-8, because texts such as "Saving…"
    // hold characters outside ASCII.
    const QString fallback = QString::fromUtf8(english);
    return m_shell ? m_shell->text(QString::fromLatin1(key), fallback) : fallback;
}

QString RecordingPillModel::meetingText() const
{
    return meetingAudioOn() ? label("pillEveryone", "Recording you and the meeting")
                            : label("pillMicOnly", "Microphone only for now");
}

QString RecordingPillModel::allowText() const
{
    return label("pillAllow", "Allow meeting audio");
}

QString RecordingPillModel::finishText() const
{
    return label("finish", "Finish");
}

QString RecordingPillModel::hideTip() const
{
    return label("pillHide", "Hide (Ctrl+Shift+R)");
}

QString RecordingPillModel::readyText() const
{
    return label("noteReady", "Note created!");
}

QString RecordingPillModel::openText() const
{
    return label("openNote", "Open");
}

QString RecordingPillModel::workingText() const
{
    if (m_shell && m_shell->after() == QLatin1String("transcribing"))
        return label("transcribing", "Transcribing…");
    return label("saving", "Saving…");
}

void RecordingPillModel::pauseOrResume()
{
    if (m_shell)
        m_shell->send(paused() ? QStringLiteral("resume") : QStringLiteral("pause"));
}

void RecordingPillModel::finish()
{
    if (!m_shell)
        return;
    m_shell->parts().tray->closePopover();
    m_shell->send(QStringLiteral("stop"));
}

void RecordingPillModel::hide()
{
    // flipPillHidden toggles, so it is called only while a recording runs; in the working and
    // ready rows this does nothing.
    if (m_shell && m_shell->isRecording())
        m_shell->flipPillHidden();
}

void RecordingPillModel::allowMeetingAudio()
{
    if (m_shell)
        m_shell->openMeetingAudioSettings();
}

void RecordingPillModel::open()
{
    if (!m_shell)
        return;
    // Read before showWindow, so that nothing the showing changes in the shell can alter which
    // note is opened. Without an id the window is still shown.
    const std::optional<QString> note = m_shell->savedNoteId();
    // showWindow closes the popover first.
    m_shell->showWindow();
    if (note)
        m_shell->send(QStringLiteral("openNote"), *note);
}

void RecordingPillModel::dismiss()
{
    if (m_shell)
        m_shell->dismissReadyNote();
}

void RecordingPillModel::beginDrag(QPointF global)
{
    emit dragBegun(global);
}

void RecordingPillModel::dragTo(QPointF global)
{
    emit dragMoved(global);
}

void RecordingPillModel::endDrag()
{
    emit dragEnded();
}

} // namespace corvella
