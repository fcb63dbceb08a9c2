#pragma once

#include "host/meeting/meeting_mutes.h"
#include "host/meeting/meeting_prompt.h"
#include "host/shell/seams/shell_meeting.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>
#include <memory>

namespace corvella {

class MacShell;
class MeetingAutoStop;
class MeetingCards;
class MeetingDetector;

class MeetingSettingsStore;

// The shell's side of calls in other applications: which call that starts deserves the card that offers to
// record it, the mutes and snoozes of that card, the two switches, and the auto-stop of a recorded call.
class MeetingShellPart final : public QObject, public ShellMeeting
{
    Q_OBJECT
public:
    // None is owned; `now` is the clock of snoozes and of the grace before the stop.
    MeetingShellPart(MeetingDetector &detector, MeetingCards &cards, MeetingSettingsStore &store,
                     std::function<QDateTime()> now);
    ~MeetingShellPart() override;

    // The shell the part belongs to; before it, nothing is prompted.
    void bind(MacShell &shell);

    void startDetector() override;
    void closePrompt() override;
    void recordingStatusChanged(const QString &from) override;
    void toggleMeetingPrompts() override;
    void toggleMeetingAutoStop() override;
    QStringList callAppNames() const override;
    QStringList mutedApps() const override;
    void setAskForApp(const QString &name, bool on) override;

    // A call application started recording: the card, when the user is signed in, nothing is recorded,
    // prompts are on and the application is neither muted nor snoozed.
    void meetingStarted(const QString &name);
    // The auto-stop step, after every poll.
    void callAppsChanged(const QSet<QString> &apps);

    MeetingPrompt *prompt() const { return m_prompt.data(); }
    MeetingMutes &mutes() { return m_mutes; }
    MeetingAutoStop *autoStop() const { return m_autoStop.get(); }

private:
    bool deservesPrompt(const QString &name) const;
    void runDetector();

    MeetingDetector &m_detector;
    MeetingCards &m_cards;
    MeetingSettingsStore &m_store;
    std::function<QDateTime()> m_now;
    MeetingMutes m_mutes;
    QPointer<MacShell> m_shell;
    std::unique_ptr<MeetingAutoStop> m_autoStop;
    // Open while the detector waits for the shell to hear of a signed-in user.
    QMetaObject::Connection m_untilSignedIn;
    // Deleted later: the card's own button ends it.
    QPointer<MeetingPrompt> m_prompt;
};

} // namespace corvella
