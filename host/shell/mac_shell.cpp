/*
 * Keeps the host's copy of the app's state and of the stored host settings, and passes changes on
 * to the tray, menus, recording bar, meeting and dictation parts. Calls from the app arrive on the
 * shell channel opened in attach, go through handle to MacShellCalls and end in the setters here,
 * which update fields, signal the views and, where needed, tell the parts. Messages to the app
 * leave through send without waiting; the quit question is awaited instead, and its answer decides
 * whether quitApproved is emitted. Until attach has run, m_channel is null, so sends are dropped
 * and a quit is approved unasked.
 */
#include "host/shell/mac_shell.h"

#include "host/platform/app_restarter.h"
#include "host/platform/microphone_access.h"
#include "host/platform/settings_pages.h"
#include "host/shell/mac_shell_calls.h"
#include "host/shell/shell_arguments.h"
#include "host_channels/host_channel.h"
#include "host_channels/host_channel_error.h"
#include "host_channels/host_channels.h"
#include "logging/log.h"
#include "preferences/preferences.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

namespace corvella {

namespace {

const QString shellTag = QStringLiteral("MacShell");

// Takes its arguments by value, because the coroutine can outlive the call in send and references
// to the caller's strings would dangle after a suspension. Channel errors and other standard
// exceptions end here, so a failed send does not disturb the caller.
QCoro::Task<> sendToApp(QPointer<HostChannel> channel, QString method, QVariant argument)
{
    if (!channel)
        co_return;
    try {
        QCoro::Task<QVariant> sending = channel->invoke(method, argument);
        co_await std::move(sending);
    } catch (const HostChannelError &) {
        // The app answers nothing to these; a bridge not listening yet loses the message, as it should.
    } catch (const std::exception &failure) {
        logLine(shellTag, method + QStringLiteral(" was not sent: ") + QString::fromUtf8(failure.what()));
    }
}

// The app's answer to "confirmQuit": only a Bool false keeps the process.
QCoro::Task<bool> confirmQuitAnswer(QPointer<HostChannel> channel)
{
    if (!channel)
        co_return true;
    try {
        QCoro::Task<QVariant> asking = channel->invoke(QStringLiteral("confirmQuit"), QVariant());
        const QVariant answer = co_await std::move(asking);
        // The type is checked before the value, because toBool would also turn an int 0 or an
        // empty answer into false and so block the quit.
        if (answer.metaType() == QMetaType::fromType<bool>())
            co_return answer.toBool();
        co_return true;
    } catch (...) {
        // A question that fails counts as consent, so an app that cannot be asked does not keep
        // the process alive.
        co_return true;
    }
}

} // namespace

MacShell::MacShell(ShellServices services, ShellParts parts, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_hostSettings(services.preferences)
    , m_parts(std::move(parts))
{
    // Fills the mirrored fields without signals, as nothing can be connected to this object yet.
    // m_dictationOn is left false: it follows the running watch, which attach starts, and not the
    // stored wish.
    m_opensAtLogin = m_parts.settings->opensAtLogin();
    m_dictationAllowed = m_hostSettings.dictationAllowed();
    m_dictationKey = m_hostSettings.dictationKey();
    m_dictationHandsFree = m_hostSettings.dictationHandsFree();
    m_dictationShortcut = m_hostSettings.dictationShortcut();
    m_meetingPromptsOn = m_hostSettings.meetingPromptsOn();
    m_meetingAutoStopOn = m_hostSettings.meetingAutoStopOn();
    m_pillMode = m_hostSettings.pillMode();
}

MacShell::~MacShell() = default;

void MacShell::attach(HostChannels &channels)
{
    m_editChannel = &channels.openHostEnd(HostChannels::edit);
    // Runs from the event loop, after attach has returned. With this as the timer's context, the
    // call is dropped if the shell is destroyed first.
    QTimer::singleShot(0, this, [this] { m_parts.menus->retargetEditMenu(); });
    m_channel = &channels.openHostEnd(HostChannels::shell);
    // The handler holds a guarded pointer, so a call that arrives after the shell is destroyed
    // gets an empty answer instead of reaching a dead object.
    m_channel->setHandler([self = QPointer<MacShell>(this)](QString method, QVariant argument) -> QCoro::Task<QVariant> {
        if (!self)
            co_return QVariant();
        QCoro::Task<QVariant> answering = self->handle(std::move(method), std::move(argument));
        co_return co_await std::move(answering);
    });
    m_parts.tray->install();
    m_parts.meeting->startDetector();
    // Needs both the app's permission and the user's stored wish.
    if (m_dictationAllowed && m_hostSettings.dictationOn())
        m_parts.dictation->startWatching();
    // Takes the watch's own report, so a watch that did not start leaves the switch off. As
    // m_dictationOn is false until now, the app is sent "dictationState" here only if the watch
    // runs, and the shell channel has to be open already for that message to go out.
    setDictationOn(m_parts.dictation->isWatching());
    m_parts.dictation->watchForClashes();
}

void MacShell::setWindow(QWindow *window)
{
    m_window = window;
}

QCoro::Task<QVariant> MacShell::handle(QString method, QVariant argument)
{
    return MacShellCalls::answer(QPointer<MacShell>(this), std::move(method), std::move(argument));
}

bool MacShell::isRecording() const
{
    return m_status == QLatin1String("recording") || m_status == QLatin1String("paused");
}

QString MacShell::text(const QString &key, const QString &english) const
{
    const auto found = m_labels.constFind(key);
    return found == m_labels.cend() ? english : found.value().toString();
}

QString MacShell::clock(qint64 seconds)
{
    // Minutes within the hour: 3725 seconds leave 125 after the full hour, which gives 2; with
    // 3725 / 3600 = 1 and 3725 % 60 = 5 the result is 1:02:05. The form without hours ends at 3599
    // seconds.
    const qint64 minutes = (seconds % 3600) / 60;
    if (seconds < 3600)
        return QString::asprintf("%02lld:%02lld", minutes, seconds % 60);
    return QString::asprintf("%lld:%02lld:%02lld", seconds / 3600, minutes, seconds % 60);
}

void MacShell::send(const QString &method, const QVariant &argument)
{
    // The empty callback lets the task run on without anyone awaiting it.
    QCoro::connect(sendToApp(m_channel, method, argument), this, [] {});
}

void MacShell::requestQuit()
{
    // Tested before m_quitAsked, so that a confirmed quit, as restartApp makes it, goes through
    // even while an earlier question is still unanswered.
    if (m_quitConfirmed || !m_signedIn || !m_channel) {
        emit quitApproved();
        return;
    }
    // A second quit while the app is asking waits for the same answer.
    if (m_quitAsked)
        return;
    m_quitAsked = true;
    m_parts.tray->closePopover();
    QCoro::connect(askApp(), this, [] {});
}

QCoro::Task<> MacShell::askApp()
{
    // The shell may be destroyed while the app is deciding, so members are touched after the await
    // only once this pointer has been checked.
    QPointer<MacShell> self(this);
    const bool quit = co_await confirmQuitAnswer(m_channel);
    if (!self)
        co_return;
    // Cleared whatever the answer, so that after a refusal the next quit asks again.
    self->m_quitAsked = false;
    if (quit)
        emit self->quitApproved();
    else
        logLine(shellTag, QStringLiteral("the app kept the process running"));
}

bool MacShell::quitsWhenWindowCloses() const
{
    return m_hostSettings.closeQuits() && !isRecording();
}

void MacShell::showWindow()
{
    m_parts.tray->closePopover();
    if (!m_window)
        return;
    // Removes only the minimized bit, so a window that was also maximized or full screen keeps
    // that state when it comes back.
    if (m_window->windowStates() & Qt::WindowMinimized)
        m_window->setWindowStates(m_window->windowStates() & ~Qt::WindowMinimized);
    m_window->show();
    m_window->raise();
    m_window->requestActivate();
}

// Replaces the whole recording state: a key missing from the message falls back to its default and
// does not keep its earlier value, so the app has to send all of them each time. The fields are
// set before stateChanged and before any part is called, so that views and parts read the new
// state.
void MacShell::applyState(const QVariantMap &arguments)
{
    m_status = shellString(arguments, QStringLiteral("status"), QStringLiteral("idle"));
    m_elapsed = shellInt(arguments, QStringLiteral("elapsed"), 0);
    m_signedIn = shellBool(arguments, QStringLiteral("signedIn"), false);
    m_after = shellString(arguments, QStringLiteral("after"), QString());
    m_savedNoteId = shellString(arguments, QStringLiteral("noteId"));
    emit stateChanged();
    if (m_status != QLatin1String("idle"))
        m_parts.meeting->closePrompt();
    // The meeting part gets the previous status while status() already gives the new one. From
    // "recording" to "stopping" it is passed "recording"; m_lastStatus may move on only after this
    // call, or the change would be lost.
    m_parts.meeting->recordingStatusChanged(m_lastStatus);
    m_lastStatus = m_status;
    if (!isRecording())
        stopMeetingAudioRetry();
    // Hiding the bar lasts for one recording. "stopping" does not bring it back, only "idle" does,
    // so the next recording starts with the bar visible.
    if (m_status == QLatin1String("idle"))
        setPillHidden(false);
    if (isRecording())
        m_parts.bar->registerHotKey([self = QPointer<MacShell>(this)] {
            // Checked again when the key is pressed, since the shell may be gone or the recording
            // over by then.
            if (self && self->isRecording())
                self->flipPillHidden();
        });
    else
        m_parts.bar->unregisterHotKey();
    m_parts.menus->install();
    m_parts.tray->updateButton();
    m_parts.bar->update();
}

void MacShell::flipPillHidden()
{
    setPillHidden(!m_pillHidden);
    m_parts.bar->update();
}

// Clears only this copy: a later "state" message that still carries "after" and "noteId" fills
// both again.
void MacShell::dismissReadyNote()
{
    m_after.clear();
    m_savedNoteId.reset();
    emit stateChanged();
    m_parts.bar->update();
}

void MacShell::setPillHidden(bool hidden)
{
    if (m_pillHidden == hidden)
        return;
    m_pillHidden = hidden;
    emit pillHiddenChanged();
}

void MacShell::setMeetingAudioOn(bool on)
{
    if (m_meetingAudioOn == on)
        return;
    m_meetingAudioOn = on;
    emit settingsChanged();
}

void MacShell::toggleMeetingPrompts()
{
    m_parts.meeting->toggleMeetingPrompts();
}

void MacShell::toggleMeetingAutoStop()
{
    m_parts.meeting->toggleMeetingAutoStop();
}

// Updates the published field only and stores nothing; the same holds for setMeetingAutoStopOn.
// The equality test keeps a repeated value from signalling the views again.
void MacShell::setMeetingPromptsOn(bool on)
{
    if (m_meetingPromptsOn == on)
        return;
    m_meetingPromptsOn = on;
    emit settingsChanged();
}

void MacShell::setMeetingAutoStopOn(bool on)
{
    if (m_meetingAutoStopOn == on)
        return;
    m_meetingAutoStopOn = on;
    emit settingsChanged();
}

void MacShell::openMeetingAudioSettings()
{
    m_parts.meetingAudio->openSettings();
}

void MacShell::stopMeetingAudioRetry()
{
    m_parts.meetingAudio->stopRetry();
}

// Reports what the watch does and starts or stops nothing itself. The app hears of a change only,
// so calling this after each step that may affect the watch is cheap.
void MacShell::setDictationOn(bool on)
{
    if (m_dictationOn == on)
        return;
    m_dictationOn = on;
    emit settingsChanged();
    send(QStringLiteral("dictationState"), on);
}

void MacShell::setUnread(qint64 count)
{
    if (m_unread == count)
        return;
    m_unread = count;
    emit unreadChanged();
    m_parts.tray->updateButton();
}

void MacShell::setDictationAllowed(bool allowed)
{
    // Stored even when the value is unchanged. The user's wish is not written here, so withdrawing
    // the permission does not erase it.
    m_hostSettings.setDictationAllowed(allowed);
    if (allowed == m_dictationAllowed)
        return;
    m_dictationAllowed = allowed;
    emit settingsChanged();
    if (allowed)
        m_parts.dictation->resume();
    else
        m_parts.dictation->stopWatching();
    // Read back from the watch, because being allowed does not mean that it runs.
    setDictationOn(m_parts.dictation->isWatching());
}

void MacShell::toggleOpenAtLogin()
{
    m_parts.settings->toggleOpenAtLogin();
    // Read back rather than assumed: after a refusal the switch shows the state the desktop kept.
    const bool now = m_parts.settings->opensAtLogin();
    if (now == m_opensAtLogin)
        return;
    m_opensAtLogin = now;
    emit settingsChanged();
}

void MacShell::turnOnDictation()
{
    // The settings part is told before the permission is tested, so it hears of the wish even when
    // dictation is not allowed and nothing more happens here.
    m_parts.settings->turnOnDictation();
    if (!m_dictationAllowed)
        return;
    m_parts.tray->closePopover();
    // Stored first, so that the wish survives a watch that cannot start yet and is resumed at the next start.
    m_hostSettings.setDictationOn(true);
    m_parts.dictation->turnOn();
    setDictationOn(m_parts.dictation->isWatching());
    m_parts.dictation->refreshClashes(true);
}

void MacShell::turnOffDictation()
{
    m_parts.settings->turnOffDictation();
    m_hostSettings.setDictationOn(false);
    m_parts.dictation->stopWatching();
    setDictationOn(false);
}

void MacShell::setDictationKey(const QString &key)
{
    m_hostSettings.setDictationKey(key);
    if (m_dictationKey != key) {
        m_dictationKey = key;
        emit settingsChanged();
    }
    // Clashes are looked up again even when the same key is chosen, and only after the new key is
    // in the field.
    m_parts.dictation->refreshClashes(true);
}

void MacShell::setDictationHandsFree(bool on)
{
    m_hostSettings.setDictationHandsFree(on);
    if (m_dictationHandsFree == on)
        return;
    m_dictationHandsFree = on;
    emit settingsChanged();
}

void MacShell::setDictationShortcut(const QString &stored)
{
    m_hostSettings.setDictationShortcut(stored);
    if (m_dictationShortcut != stored) {
        m_dictationShortcut = stored;
        emit settingsChanged();
    }
    // Runs for an unchanged shortcut too, after both the stored value and the field hold the new
    // one.
    m_parts.dictation->shortcutChanged();
}

void MacShell::setPillMode(const QString &mode)
{
    m_hostSettings.setPillMode(mode);
    if (m_pillMode != mode) {
        m_pillMode = mode;
        emit settingsChanged();
    }
    m_parts.bar->update();
}

QString MacShell::dictationHint() const
{
    return m_parts.dictation->hint();
}

void MacShell::sendDictationNotHeard(const QString &verdict, const QString &voice)
{
    send(QStringLiteral("dictationNotHeard"), QVariantMap{{QStringLiteral("verdict"), verdict}, {QStringLiteral("voice"), voice}});
}

// Replaces the list in the order the app sent it; a message without "notes" empties it. An entry
// without an id is left out, while a missing title or time becomes empty text.
void MacShell::setRecent(const QVariant &argument)
{
    QList<RecentNote> recent;
    for (const QVariant &entry : shellArgumentMap(argument).value(QStringLiteral("notes")).toList()) {
        const QVariantMap note = shellArgumentMap(entry);
        const std::optional<QString> id = shellString(note, QStringLiteral("id"));
        if (!id)
            continue;
        recent.append(RecentNote{*id, shellString(note, QStringLiteral("title"), QString()),
                                 shellString(note, QStringLiteral("when"), QString())});
    }
    m_recent = recent;
    emit recentChanged();
}

void MacShell::setLabels(const QVariant &argument)
{
    m_labels = shellTextMap(argument);
    emit labelsChanged();
    // The menus are installed again after the labels are replaced, so that they can pick up the
    // new texts.
    m_parts.menus->install();
}

void MacShell::setTheme(const QVariantMap &arguments)
{
    m_dark = shellBool(arguments, QStringLiteral("dark"), true);
    emit darkChanged();
}

void MacShell::setMapMenu(const QVariantMap &arguments)
{
    m_mapOpen = shellBool(arguments, QStringLiteral("open"), false);
    m_mapFold = shellBool(arguments, QStringLiteral("fold"), true);
    emit mapMenuChanged();
    m_parts.menus->install();
}

// A fresh answer for each call: "dictation" says whether the watch runs now, "dictationAllowed"
// whether the app permits it, and "openAtLogin" is asked of the settings part and not taken from
// m_opensAtLogin.
QVariantMap MacShell::permissions() const
{
    return {{QStringLiteral("mic"), m_services.microphone.state()},
            {QStringLiteral("meetingAudio"), m_hostSettings.meetingAudioAllowed()},
            {QStringLiteral("dictation"), m_parts.dictation->isWatching()},
            {QStringLiteral("dictationAllowed"), m_dictationAllowed},
            {QStringLiteral("openAtLogin"), m_parts.settings->opensAtLogin()}};
}

void MacShell::restartApp()
{
    m_services.restarter.restart();
    // Answered first; then the process ends whether or not the new start began, without asking the app.
    QTimer::singleShot(0, this, [this] {
        // Set only inside the timer, right before the quit, so a quit requested in between still
        // asks the app.
        m_quitConfirmed = true;
        requestQuit();
    });
}

void MacShell::openPrivacy(const QVariantMap &arguments)
{
    m_services.settingsPages.open(SettingsPages::forPane(shellString(arguments, QStringLiteral("pane"), QString())));
}

} // namespace corvella
