/*
 * Gathers the host's settings into one map for the app and applies the changes that come back, one
 * key at a time. No value is kept here: each is read from or written to the shell, its parts, the
 * stored host settings or the platform objects. Reading the map and setting a key both need the
 * bound shell and do nothing before bind or after the shell is gone. The two methods for opening
 * at login use the login item alone, so they work without a shell.
 */
#include "host/shell/mac_shell_settings.h"

#include "host/platform/input_devices.h"
#include "host/platform/login_item.h"
#include "host/platform/microphone_access.h"
#include "host/platform/synthetic_paste.h"
#include "host/shell/mac_shell.h"
#include "logging/log.h"

namespace corvella {

namespace {

// The names setMacSetting accepts for "dictationKey", compared with case; any other text leaves
// the present key in place.
bool isDictationKey(const QString &key)
{
    return key == QLatin1String("fn") || key == QLatin1String("rightOption") || key == QLatin1String("leftOption");
}

} // namespace

MacShellSettings::MacShellSettings(LoginItem &loginItem, MicrophoneAccess &microphone, InputDevices &inputs,
                                   SyntheticPaste &paste)
    : m_loginItem(loginItem)
    , m_microphone(microphone)
    , m_inputs(inputs)
    , m_paste(paste)
{
}

QVariantMap MacShellSettings::macSettings() const
{
    if (!m_shell)
        return {};
    MacShell &shell = *m_shell;
    HostSettings &stored = shell.hostSettings();
    // Read afresh on each call, so the app sees the current state. Some entries are reports only,
    // such as "mic", "postEvents" and "micName": setMacSetting has no branch for them.
    return {{QStringLiteral("openAtLogin"), m_loginItem.isEnabled()},
            {QStringLiteral("startHidden"), stored.startHidden()},
            {QStringLiteral("closeQuits"), stored.closeQuits()},
            {QStringLiteral("meetingPrompts"), shell.meetingPromptsOn()},
            {QStringLiteral("meetingAutoStop"), shell.meetingAutoStopOn()},
            {QStringLiteral("pillMode"), shell.pillMode()},
            {QStringLiteral("callApps"), shell.parts().meeting->callAppNames()},
            {QStringLiteral("mutedApps"), shell.parts().meeting->mutedApps()},
            {QStringLiteral("mic"), m_microphone.state()},
            {QStringLiteral("meetingAudio"), stored.meetingAudioAllowed()},
            {QStringLiteral("dictationOn"), shell.parts().dictation->isWatching()},
            {QStringLiteral("dictationKey"), shell.dictationKey()},
            {QStringLiteral("dictationHandsFree"), shell.dictationHandsFree()},
            {QStringLiteral("postEvents"), m_paste.available()},
            {QStringLiteral("dictationAllowed"), shell.dictationAllowed()},
            {QStringLiteral("micName"), m_inputs.defaultInputName().value_or(QStringLiteral("Microphone"))}};
}

// Which argument counts depends on the key: most use the flag, the texts come in value, and only
// "askForApp" reads app. An unknown key changes nothing.
void MacShellSettings::setMacSetting(const QString &key, bool on, const std::optional<QString> &value,
                                     const std::optional<QString> &app)
{
    if (!m_shell)
        return;
    MacShell &shell = *m_shell;
    if (key == QLatin1String("openAtLogin")) {
        // The shell offers a toggle here, not a setter. Without the comparison, asking for "on"
        // while it is already on would turn it off.
        if (on != m_loginItem.isEnabled())
            shell.toggleOpenAtLogin();
    } else if (key == QLatin1String("startHidden")) {
        shell.hostSettings().setStartHidden(on);
    } else if (key == QLatin1String("closeQuits")) {
        shell.hostSettings().setCloseQuits(on);
    } else if (key == QLatin1String("meetingPrompts")) {
        if (on != shell.meetingPromptsOn())
            shell.toggleMeetingPrompts();
    } else if (key == QLatin1String("meetingAutoStop")) {
        if (on != shell.meetingAutoStopOn())
            shell.toggleMeetingAutoStop();
    } else if (key == QLatin1String("askForApp")) {
        if (app)
            shell.parts().meeting->setAskForApp(*app, on);
    } else if (key == QLatin1String("pillMode")) {
        // A call without a text sets the mode "back", unlike the dictation key below, which then
        // stays as it is.
        shell.setPillMode(value.value_or(QStringLiteral("back")));
    } else if (key == QLatin1String("dictationHandsFree")) {
        shell.setDictationHandsFree(on);
    } else if (key == QLatin1String("dictationKey")) {
        if (value && isDictationKey(*value))
            shell.setDictationKey(*value);
    } else if (key == QLatin1String("dictationShortcut")) {
        // The dictation part gives the form to store, or none for a text it does not take; with
        // none the shortcut stays unchanged.
        const std::optional<QString> stored = value ? shell.parts().dictation->storedShortcut(*value) : std::nullopt;
        if (stored)
            shell.setDictationShortcut(*stored);
    }
}

bool MacShellSettings::opensAtLogin() const
{
    return m_loginItem.isEnabled();
}

void MacShellSettings::toggleOpenAtLogin()
{
    // The target is the opposite of the state read at this moment, and a returned text means the
    // change was refused.
    const std::optional<QString> refusal = m_loginItem.setEnabled(!m_loginItem.isEnabled());
    // Nothing more is reported: the caller reads the state the desktop kept.
    if (refusal)
        logLine(QStringLiteral("MacShell"), QStringLiteral("open at login: ") + *refusal);
}

} // namespace corvella
