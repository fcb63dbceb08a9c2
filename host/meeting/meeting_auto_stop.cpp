/*
 * Judges from the polled set of call applications whether the recorded call is over.
 * recordingStatusChanged resets the state as a recording begins, callAppsChanged then tracks how
 * long the applications have been gone and opens the countdown card, and the card's two callbacks
 * lead to the stop or to keeping the recording. The shell is held weakly and checked on entry, as
 * it may go first.
 */
#include "host/meeting/meeting_auto_stop.h"

#include "host/meeting/meeting_card.h"
#include "host/meeting/meeting_ended_prompt.h"
#include "host/shell/mac_shell.h"

#include <algorithm>

namespace corvella {

namespace {

std::optional<QString> firstInTextOrder(const QSet<QString> &names)
{
    if (names.isEmpty())
        return std::nullopt;
    return *std::min_element(names.cbegin(), names.cend());
}

} // namespace

MeetingAutoStop::MeetingAutoStop(MacShell &shell, MeetingCards &cards, std::function<QDateTime()> now, QObject *parent)
    : QObject(parent)
    , m_shell(&shell)
    , m_cards(cards)
    , m_now(std::move(now))
{
}

MeetingAutoStop::~MeetingAutoStop()
{
    // The prompt is made without a parent, so it is deleted here; its destructor takes the card
    // off the screen.
    delete m_endedPrompt.data();
}

void MeetingAutoStop::callAppsChanged(const QSet<QString> &apps)
{
    if (!m_shell || !m_shell->isRecording())
        return;
    // Names only add up during a recording, so mayStop still knows there was a call after the set
    // has become empty.
    m_recordingCallApps.unite(apps);
    if (!apps.isEmpty()) {
        m_lastCallApp = firstInTextOrder(apps);
        m_callAppsGoneSince.reset();
        m_keepAfterMeeting = false;
        closeEndedPrompt();
        return;
    }
    // Also ends a countdown already on screen, for instance when the status is no longer
    // "recording"; the grace then starts from zero.
    if (!mayStop()) {
        m_callAppsGoneSince.reset();
        closeEndedPrompt();
        return;
    }
    // While the card is open its count goes on.
    if (m_endedPrompt)
        return;
    const QDateTime now = m_now();
    // The first empty poll only sets the mark. With polls 2 s apart and the mark set at 10 s,
    // those at 12 and 14 s do nothing and the one at 16 s opens the card.
    if (!m_callAppsGoneSince)
        m_callAppsGoneSince = now;
    else if (m_callAppsGoneSince->msecsTo(now) >= kGraceMs)
        openEndedPrompt();
}

bool MeetingAutoStop::mayStop() const
{
    return m_shell->meetingAutoStopOn() && m_shell->status() == QLatin1String("recording")
        && !m_recordingCallApps.isEmpty() && !m_keepAfterMeeting;
}

void MeetingAutoStop::recordingStatusChanged(const QString &from, const QSet<QString> &inUse)
{
    if (!m_shell)
        return;
    // A call already going on when the recording starts counts as seen, though no later poll may
    // report it.
    if (from == QLatin1String("idle") && m_shell->isRecording()) {
        m_recordingCallApps = inUse;
        m_lastCallApp = firstInTextOrder(inUse);
        m_callAppsGoneSince.reset();
        m_keepAfterMeeting = false;
    } else if (!m_shell->isRecording()) {
        m_recordingCallApps.clear();
        m_callAppsGoneSince.reset();
        closeEndedPrompt();
    }
}

void MeetingAutoStop::turnedOff()
{
    closeEndedPrompt();
}

void MeetingAutoStop::openEndedPrompt()
{
    QPointer<MeetingAutoStop> self(this);
    m_endedPrompt = new MeetingEndedPrompt(
        m_lastCallApp.value_or(QString()), *m_shell, m_cards.make(MeetingCardKind::ended),
        [self] {
            if (self)
                self->stopRecording();
        },
        [self] {
            if (!self)
                return;
            self->closeEndedPrompt();
            self->m_keepAfterMeeting = true;
        });
    m_endedPrompt->show();
}

void MeetingAutoStop::closeEndedPrompt()
{
    MeetingEndedPrompt *prompt = m_endedPrompt.data();
    // Cleared before closing, so the prompt no longer counts as open; deletion waits for the event
    // loop because this can run inside the prompt's own callback.
    m_endedPrompt.clear();
    if (!prompt)
        return;
    prompt->close();
    prompt->deleteLater();
}

void MeetingAutoStop::stopRecording()
{
    closeEndedPrompt();
    if (!m_shell || !m_shell->isRecording())
        return;
    m_shell->parts().tray->closePopover();
    m_shell->send(QStringLiteral("stop"));
}

} // namespace corvella
