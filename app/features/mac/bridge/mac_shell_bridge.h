#pragma once

#include "core/recording_strip/recording_state.h"
#include "domain/notes/models/note.h"
#include "domain/transcription/recording/transcription_state.h"
#include "providers/provider_scope.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariant>

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

namespace corvella {

class HostChannel;
class MacLabelsPush;

// The app's end of the host's shell channel for as long as a user is signed in. It mirrors the recording
// state (with what happens after a stop the host asked for) and the three newest notes to the host, sending
// each only when something the host shows differs, and it answers the host's calls. Menu commands leave as
// menuCommand, a note to open as openRoute; the two dictation calls go to the dictation hand-off. Destroying
// the bridge (sign-out) tells the host that nobody is signed in any more.
class MacShellBridge : public QObject
{
    Q_OBJECT
public:
    // How long a phase stays when nothing moves it on, and how long after a host "record" the window is shown
    // when no recording has started.
    struct Timings
    {
        std::chrono::milliseconds saving{30000};
        std::chrono::milliseconds ready{20000};
        std::chrono::milliseconds showWindowAfterRecord{1500};
        // Quitting waits for a recording's save: first look, then every poll, never beyond the deadline.
        std::chrono::milliseconds saveFirstLook{150};
        std::chrono::milliseconds savePoll{200};
        std::chrono::milliseconds saveDeadline{90000};
    };

    // Neither the scope nor the channel is owned; the bridge takes the channel's calls from now on.
    MacShellBridge(ProviderScope &scope, HostChannel &shell, Timings timings, QObject *parent = nullptr);
    MacShellBridge(ProviderScope &scope, HostChannel &shell, QObject *parent = nullptr);
    ~MacShellBridge() override;

    // The first pushes, once the shell is on screen.
    void start();

    // Feeds: the recording state, the step of the running transcription, the notes list once loaded.
    void onRecordingState(const RecordingState &state);
    void onTranscriptionStep(TranscriptionStep step);
    void onNotes(const QList<Note> &notes);
    void onSavedNote(const std::optional<QString> &noteId);
    // Sent as they come, without comparing: the unread count and the tag of the dictation output choice.
    void onUnreadCount(int count);
    void onDictationOutputTag(const std::optional<QString> &tag);
    // Sent only when they differ from the last ones sent.
    void onDark(bool dark);
    void onDictationAllowed(bool allowed);
    // The host's sidebar texts follow the sidebar's form.
    void setSidebarCollapsed(bool collapsed);

    // The phase after a stop the host asked for: "", "saving", "transcribing" or "ready".
    QString after() const { return m_after; }
    std::optional<QString> noteId() const { return m_noteId; }

    // The "recent" list of the notes as the host shows it at now: the three newest, with their time of day
    // when made today, else their day.
    static QVariantList recentEntries(const QList<Note> &notes, const QDateTime &now, const QString &localeTag);

signals:
    void menuCommand(const QString &id);
    // A location to push on the router.
    void openRoute(const QString &location);
    void quickNoteRequested();
    // The host cannot type for dictation until this app is allowed to control the computer.
    void accessibilityGuideRequested();
    // The host is about to ask a question in the window; whoever shows it brings the window forward.
    void showWindowRequested();

public:
    // The router's current path, so a note already shown is not pushed twice; set by whoever routes.
    void setCurrentPath(const QString &path) { m_currentPath = path; }

private:
    QCoro::Task<QVariant> onCall(QString method, QVariant argument);
    void routeSimpleCall(const QString &method, const QVariant &argument);
    void warmTranscription();
    QCoro::Task<bool> confirmQuit();
    QCoro::Task<> untilSaved();
    void record();
    void stop();
    void openNote(const QVariant &argument);
    void setAfter(const QString &phase, std::optional<QString> noteId = std::nullopt);
    void sendState();
    void showWindow();
    void push(const QString &method, const QVariant &argument);
    RecordingStatus status() const;
    // A recording runs or is being finished and saved.
    bool saving() const;

    QPointer<ProviderScope> m_scope;
    QPointer<HostChannel> m_shell;
    MacLabelsPush *m_labels = nullptr;
    Timings m_timings;
    QString m_after;
    std::optional<QString> m_noteId;
    bool m_finishRequested = false;
    QTimer m_afterTimer;
    std::optional<QString> m_lastState;
    std::optional<QString> m_lastRecent;
    std::optional<bool> m_lastDark;
    std::optional<bool> m_lastAllowed;
    QString m_currentPath;
    bool m_disposed = false;
};

} // namespace corvella
