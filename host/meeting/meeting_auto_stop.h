#pragma once

#include "host/meeting/meeting_ended_prompt.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace corvella {

class MacShell;
class MeetingCards;

// Stops a recording of a call when the call ends: once no call application has been in use for kGraceMs at
// a poll, the card that counts down to the stop opens. Keep recording holds it back until a call application
// is seen and leaves again; a recording in which none was ever seen never shows it.
class MeetingAutoStop : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kGraceMs = 6000;

    // Neither is owned; `now` is the clock of the grace.
    MeetingAutoStop(MacShell &shell, MeetingCards &cards, std::function<QDateTime()> now, QObject *parent = nullptr);
    ~MeetingAutoStop() override;

    // After every poll, with the call applications in use.
    void callAppsChanged(const QSet<QString> &apps);
    // At every "state" from the app: `from` the status before, `inUse` what the latest poll found.
    void recordingStatusChanged(const QString &from, const QSet<QString> &inUse);
    // Auto-stop was turned off.
    void turnedOff();

    QSet<QString> recordingCallApps() const { return m_recordingCallApps; }
    std::optional<QString> lastCallApp() const { return m_lastCallApp; }
    std::optional<QDateTime> callAppsGoneSince() const { return m_callAppsGoneSince; }
    bool keepAfterMeeting() const { return m_keepAfterMeeting; }
    // The count-down card while it is open.
    MeetingEndedPrompt *endedPrompt() const { return m_endedPrompt.data(); }

private:
    bool mayStop() const;
    void openEndedPrompt();
    void closeEndedPrompt();
    void stopRecording();

    QPointer<MacShell> m_shell;
    MeetingCards &m_cards;
    std::function<QDateTime()> m_now;
    // Deleted later: a card's own button or count ends it.
    QPointer<MeetingEndedPrompt> m_endedPrompt;
    QSet<QString> m_recordingCallApps;
    std::optional<QString> m_lastCallApp;
    std::optional<QDateTime> m_callAppsGoneSince;
    bool m_keepAfterMeeting = false;
};

} // namespace corvella
