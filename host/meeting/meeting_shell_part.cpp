/*
 * Decides which starting calls get a card, and carries the user's switches to the store and the
 * shell. bind() comes before startDetector(), or the detector runs without waiting for a signed-in
 * user and nothing is prompted. The detector's callbacks then feed meetingStarted() and
 * callAppsChanged(). m_prompt holds the current prompt, whose buttons write to m_mutes, which the
 * next meetingStarted() consults.
 */
#include "host/meeting/meeting_shell_part.h"

#include "host/meeting/meeting_auto_stop.h"
#include "host/meeting/meeting_card.h"
#include "host/meeting/meeting_detector.h"
#include "host/meeting/meeting_prompt.h"
#include "host/meeting/meeting_settings_store.h"
#include "host/shell/mac_shell.h"

#include <QStringList>

namespace corvella {

MeetingShellPart::MeetingShellPart(MeetingDetector &detector, MeetingCards &cards, MeetingSettingsStore &store,
                                   std::function<QDateTime()> now)
    : m_detector(detector)
    , m_cards(cards)
    , m_store(store)
    , m_now(now)
    , m_mutes(store, now)
{
}

MeetingShellPart::~MeetingShellPart()
{
    // The prompt has no QObject parent and refers to m_mutes, so it is deleted here, while the
    // members still exist.
    delete m_prompt.data();
}

void MeetingShellPart::bind(MacShell &shell)
{
    m_shell = &shell;
    m_autoStop = std::make_unique<MeetingAutoStop>(shell, m_cards, m_now);
}

void MeetingShellPart::startDetector()
{
    QPointer<MeetingShellPart> self(this);
    // The detector is not owned and may outlive this part, so both callbacks check a guarded
    // pointer first.
    m_detector.onMeetingStarted = [self](const QString &name) {
        if (self)
            self->meetingStarted(name);
    };
    m_detector.onCallApps = [self](const QSet<QString> &apps) {
        if (self)
            self->callAppsChanged(apps);
    };
    // Calls are prompted and stopped for a signed-in user only, whom the shell hears of once the app's first
    // screen is out. The detector's first look reaches the sound server and loads the libraries that speak to
    // it, so it waits for that user rather than running as the program starts.
    if (!m_shell || m_shell->signedIn()) {
        runDetector();
        return;
    }
    m_untilSignedIn = connect(m_shell, &MacShell::stateChanged, this, [this] {
        if (!m_shell || !m_shell->signedIn())
            return;
        // stateChanged can come again, so the connection is cut before the start; otherwise a
        // later change would start the detector a second time.
        disconnect(m_untilSignedIn);
        runDetector();
    });
}

void MeetingShellPart::runDetector()
{
    QCoro::connect(m_detector.start(), this, [] {});
}

bool MeetingShellPart::deservesPrompt(const QString &name) const
{
    return m_shell && m_shell->signedIn() && m_shell->status() == QLatin1String("idle") && m_shell->meetingPromptsOn()
        && !m_mutes.muted(name) && !m_mutes.snoozed(name);
}

void MeetingShellPart::meetingStarted(const QString &name)
{
    if (!deservesPrompt(name))
        return;
    // A newer call takes over: the earlier card closes with neither a snooze nor a mute for its
    // application.
    closePrompt();
    m_prompt = new MeetingPrompt(name, *m_shell, m_mutes, m_cards.make(MeetingCardKind::started));
    m_prompt->show();
}

void MeetingShellPart::closePrompt()
{
    MeetingPrompt *prompt = m_prompt.data();
    // Cleared before closing, so prompt() no longer hands out a prompt that is on its way out.
    m_prompt.clear();
    if (!prompt)
        return;
    prompt->close();
    prompt->deleteLater();
}

void MeetingShellPart::callAppsChanged(const QSet<QString> &apps)
{
    if (m_autoStop)
        m_autoStop->callAppsChanged(apps);
}

void MeetingShellPart::recordingStatusChanged(const QString &from)
{
    if (m_autoStop)
        m_autoStop->recordingStatusChanged(from, m_detector.current());
}

void MeetingShellPart::toggleMeetingPrompts()
{
    if (!m_shell)
        return;
    const bool on = !m_shell->meetingPromptsOn();
    // The store keeps the opposite of the switch: turning prompts on writes setPromptsOff(false).
    m_store.setPromptsOff(!on);
    m_shell->setMeetingPromptsOn(on);
    // Turning prompts on also drops the mutes and snoozes; turning them off keeps those and only
    // takes away an open card.
    if (on)
        m_mutes.forgetAll();
    else
        closePrompt();
}

void MeetingShellPart::toggleMeetingAutoStop()
{
    if (!m_shell)
        return;
    const bool on = !m_shell->meetingAutoStopOn();
    m_store.setAutoStopOff(!on);
    m_shell->setMeetingAutoStopOn(on);
    if (!on && m_autoStop)
        m_autoStop->turnedOff();
}

QStringList MeetingShellPart::callAppNames() const
{
    return MeetingDetector::callAppNames();
}

QStringList MeetingShellPart::mutedApps() const
{
    const QSet<QString> names = m_mutes.mutedApps();
    // The names come in the set's order, which is unspecified and may differ between runs; a
    // caller that shows them has to sort them.
    return QStringList(names.cbegin(), names.cend());
}

void MeetingShellPart::setAskForApp(const QString &name, bool on)
{
    m_mutes.setAskFor(name, on);
}

} // namespace corvella
