#pragma once

#include "host/shell/host_settings.h"
#include "host/shell/recent_note.h"
#include "host/shell/shell_parts.h"
#include "host_channels/host_channel.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <QCoro/QCoroTask>

#include <optional>

class QWindow;

namespace corvella {

class HostChannels;

// The host's one shell object. It mirrors what the app tells the host (the recording's status and time, what
// follows it, the sign-in, the theme, the latest notes, the host's texts, the unread count, an open map) for
// the host's views, holds the host settings they show, owns the shell channel and answers the app's calls on
// it. Every quit goes through requestQuit. Everything runs on the main thread.
class MacShell : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString status READ status NOTIFY stateChanged)
    Q_PROPERTY(int elapsed READ elapsed NOTIFY stateChanged)
    Q_PROPERTY(QString after READ after NOTIFY stateChanged)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY stateChanged)
    Q_PROPERTY(bool recording READ isRecording NOTIFY stateChanged)
    Q_PROPERTY(bool dark READ dark NOTIFY darkChanged)
    Q_PROPERTY(QVariantMap labels READ labels NOTIFY labelsChanged)
    Q_PROPERTY(int unread READ unread NOTIFY unreadChanged)
    Q_PROPERTY(bool meetingAudioOn READ meetingAudioOn NOTIFY settingsChanged)
    Q_PROPERTY(bool meetingPromptsOn READ meetingPromptsOn NOTIFY settingsChanged)
    Q_PROPERTY(bool meetingAutoStopOn READ meetingAutoStopOn NOTIFY settingsChanged)
    Q_PROPERTY(bool dictationOn READ dictationOn NOTIFY settingsChanged)
    Q_PROPERTY(QString pillMode READ pillMode NOTIFY settingsChanged)
    Q_PROPERTY(bool pillHidden READ pillHidden NOTIFY pillHiddenChanged)

public:
    // The preferences are the host's own; the services and parts answer what the shell does not know itself.
    MacShell(ShellServices services, ShellParts parts = {}, QObject *parent = nullptr);
    ~MacShell() override;

    // Wires the shell to the app over the channels (the edit and shell channels opened, the panel item made,
    // the call detector and the dictation watch started). Once, by the main window.
    void attach(HostChannels &channels);
    // The main window, which showWindow brings forward; not owned.
    void setWindow(QWindow *window);

    // Answers one call of the app on the shell channel; not implemented for a method it does not know.
    QCoro::Task<QVariant> handle(QString method, QVariant argument);
    // Asks the app before the process ends, unless no one is signed in, the app is not listening or the quit
    // was confirmed already; quitApproved follows when the process may end.
    void requestQuit();
    // Whether the last window closing quits: "closeQuits" is on and no recording runs or is paused.
    bool quitsWhenWindowCloses() const;
    void showWindow();
    // Sends a call to the app without waiting; dropped while the shell channel is not open.
    void send(const QString &method, const QVariant &argument = QVariant());

    // The app's label for key (an empty one included), else the English default.
    QString text(const QString &key, const QString &english) const;
    // Elapsed seconds as the bar and the panel show them: 00:59, 59:59, 1:02:05.
    static QString clock(qint64 seconds);

    QString status() const { return m_status; }
    int elapsed() const { return int(m_elapsed); }
    QString after() const { return m_after; }
    std::optional<QString> savedNoteId() const { return m_savedNoteId; }
    bool signedIn() const { return m_signedIn; }
    // A recording runs or is paused ("stopping" is not recording).
    bool isRecording() const;
    bool dark() const { return m_dark; }
    bool mapOpen() const { return m_mapOpen; }
    bool mapFold() const { return m_mapFold; }
    QList<RecentNote> recent() const { return m_recent; }
    QVariantMap labels() const { return m_labels; }
    int unread() const { return int(m_unread); }
    bool meetingAudioOn() const { return m_meetingAudioOn; }
    void setMeetingAudioOn(bool on);
    // The recording bar's "Allow meeting audio": the sound settings, then a capture retried while recording.
    void openMeetingAudioSettings();
    void stopMeetingAudioRetry();
    bool opensAtLogin() const { return m_opensAtLogin; }
    bool dictationOn() const { return m_dictationOn; }
    bool dictationAllowed() const { return m_dictationAllowed; }
    QString dictationKey() const { return m_dictationKey; }
    bool dictationHandsFree() const { return m_dictationHandsFree; }
    QString dictationShortcut() const { return m_dictationShortcut; }
    bool meetingPromptsOn() const { return m_meetingPromptsOn; }
    bool meetingAutoStopOn() const { return m_meetingAutoStopOn; }
    // The meeting switches; the call prompts keep them and do what each change means.
    void toggleMeetingPrompts();
    void toggleMeetingAutoStop();
    void setMeetingPromptsOn(bool on);
    void setMeetingAutoStopOn(bool on);
    QString pillMode() const { return m_pillMode; }
    bool pillHidden() const { return m_pillHidden; }
    // The recording bar hidden or shown again (its Hide, the hot key, the tray panel), then the bar updated.
    void flipPillHidden();
    // Whether the dictation watch runs; the app is told of a change.
    void setDictationOn(bool on);
    // The ready bar's dismiss: the note made is forgotten here (the app is not told) and the bar goes.
    void dismissReadyNote();
    QString lastStatus() const { return m_lastStatus; }
    bool quitConfirmed() const { return m_quitConfirmed; }
    bool channelOpen() const { return m_channel != nullptr; }
    HostChannel *editChannel() const { return m_editChannel.data(); }
    ShellParts &parts() { return m_parts; }
    Preferences &preferences() { return m_services.preferences; }

    // The host's stored settings, which the published fields below mirror.
    HostSettings &hostSettings() { return m_hostSettings; }
    // Switches opening at login and shows the state the desktop then reports.
    void toggleOpenAtLogin();
    // The user's dictation switch: on only while the app allows dictation; off always.
    void turnOnDictation();
    void turnOffDictation();
    // "fn", "rightOption" or "leftOption"; the watch reads it at every key.
    void setDictationKey(const QString &key);
    void setDictationHandsFree(bool on);
    // The stored form ("49:6144"); a registered shortcut is replaced at once.
    void setDictationShortcut(const QString &stored);
    // Any text; only "never" and "always" mean something of their own to the recording bar.
    void setPillMode(const QString &mode);
    QString dictationHint() const;
    // A take heard nothing usable: its verdict and the voice summary, for the app's own records.
    void sendDictationNotHeard(const QString &verdict, const QString &voice);

signals:
    void stateChanged();
    void darkChanged();
    void recentChanged();
    void labelsChanged();
    void unreadChanged();
    void mapMenuChanged();
    void settingsChanged();
    void pillHiddenChanged();
    // The quit may go ahead now: the app agreed, or was not asked.
    void quitApproved();

private:
    friend class MacShellCalls;

    void applyState(const QVariantMap &arguments);
    void setPillHidden(bool hidden);
    void setUnread(qint64 count);
    void setDictationAllowed(bool allowed);
    void setRecent(const QVariant &argument);
    void setLabels(const QVariant &argument);
    void setTheme(const QVariantMap &arguments);
    void setMapMenu(const QVariantMap &arguments);
    QVariantMap permissions() const;
    void restartApp();
    void openPrivacy(const QVariantMap &arguments);
    QCoro::Task<> askApp();

    ShellServices m_services;
    HostSettings m_hostSettings;
    ShellParts m_parts;
    QPointer<QWindow> m_window;
    QPointer<HostChannel> m_channel;
    QPointer<HostChannel> m_editChannel;

    QString m_status = QStringLiteral("idle");
    qint64 m_elapsed = 0;
    bool m_dark = true;
    QString m_after;
    std::optional<QString> m_savedNoteId;
    bool m_signedIn = false;
    bool m_mapOpen = false;
    bool m_mapFold = true;
    QList<RecentNote> m_recent;
    QVariantMap m_labels;
    bool m_meetingAudioOn = true;
    bool m_opensAtLogin = false;
    bool m_dictationOn = false;
    bool m_dictationAllowed = false;
    QString m_dictationKey;
    bool m_dictationHandsFree = false;
    QString m_dictationShortcut;
    bool m_meetingPromptsOn = true;
    bool m_meetingAutoStopOn = true;
    QString m_pillMode;
    bool m_pillHidden = false;
    QString m_lastStatus = QStringLiteral("idle");
    QString m_lastMenuKey;
    bool m_quitConfirmed = false;
    bool m_quitAsked = false;
    qint64 m_unread = 0;
};

} // namespace corvella
