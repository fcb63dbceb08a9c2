/*
 * Turns the app's named calls on the shell channel into calls on MacShell and its parts, and their
 * results into answers. A call is first tried against the methods that answer at once: the shell's
 * own, then dictation's, then the settings'. Each of these steps returns nullopt for a name it
 * does not know, which passes the call on, while an empty QVariant means it was handled and has
 * nothing to report. Names left over are tried against the three that must wait for a result, and
 * anything else is refused as not implemented.
 */
#include "host/shell/mac_shell_calls.h"

#include "host/platform/microphone_access.h"
#include "host/shell/mac_shell.h"
#include "host/shell/shell_arguments.h"
#include "host_channels/host_channel_error.h"

namespace corvella {

QCoro::Task<QVariant> MacShellCalls::answer(QPointer<MacShell> shell, QString method, QVariant argument)
{
    // The shell is used only up to the first suspension of each branch, so this one check is
    // enough, even if the shell is destroyed while a request is still waiting.
    if (!shell)
        co_return QVariant();
    if (std::optional<QVariant> now = answerNow(*shell, method, argument))
        co_return *now;
    if (method == QLatin1String("requestMic")) {
        QCoro::Task<bool> asking = shell->m_services.microphone.request();
        co_return co_await std::move(asking);
    }
    if (method == QLatin1String("requestMeetingAudio")) {
        QCoro::Task<bool> probing = shell->m_parts.meetingAudio->probe();
        co_return co_await std::move(probing);
    }
    if (method == QLatin1String("recordDictationShortcut")) {
        QCoro::Task<QVariant> recording = shell->m_parts.dictation->recordShortcut();
        co_return co_await std::move(recording);
    }
    // Thrown inside the coroutine, so it reaches whoever awaits the task and not the code that
    // merely started it.
    throw HostChannelError(HostChannelFailure::notImplemented, method);
}

std::optional<QVariant> MacShellCalls::answerNow(MacShell &shell, const QString &method, const QVariant &argument)
{
    const QVariantMap map = shellArgumentMap(argument);
    if (method == QLatin1String("state")) {
        shell.applyState(map);
    } else if (method == QLatin1String("recent")) {
        shell.setRecent(argument);
    } else if (method == QLatin1String("unread")) {
        // The count is the bare argument, not an entry in a map; one that cannot be read as a
        // number counts as 0.
        shell.setUnread(shellInt(argument).value_or(0));
    } else if (method == QLatin1String("labels")) {
        shell.setLabels(argument);
    } else if (method == QLatin1String("theme")) {
        shell.setTheme(map);
    } else if (method == QLatin1String("mapMenu")) {
        shell.setMapMenu(map);
    } else if (method == QLatin1String("showWindow")) {
        shell.showWindow();
    } else if (method == QLatin1String("permissions")) {
        return shell.permissions();
    } else if (method == QLatin1String("dictationAllowed")) {
        // Permission has to be stated: a message without "allowed" withdraws it.
        shell.setDictationAllowed(shellBool(map, QStringLiteral("allowed"), false));
    } else if (method == QLatin1String("restartApp")) {
        shell.restartApp();
    } else if (method == QLatin1String("openPrivacy")) {
        shell.openPrivacy(map);
    } else if (std::optional<QVariant> dictation = answerDictation(shell, method, argument)) {
        return dictation;
    } else {
        // The last step, so its nullopt goes back to answer as the sign that the name is still
        // unknown.
        return answerSettings(shell, method, argument);
    }
    return QVariant();
}

std::optional<QVariant> MacShellCalls::answerDictation(MacShell &shell, const QString &method, const QVariant &argument)
{
    const QVariantMap map = shellArgumentMap(argument);
    ShellDictation &dictation = *shell.m_parts.dictation;
    if (method == QLatin1String("dictationText")) {
        // Text and take number are passed on as optionals, so the dictation part can tell a
        // missing value from an empty text or a take 0.
        dictation.received(shellString(map, QStringLiteral("text")), shellInt(map.value(QStringLiteral("take"))));
    } else if (method == QLatin1String("dictationFailed")) {
        dictation.failed(shellString(map, QStringLiteral("reason")), shellInt(map.value(QStringLiteral("take"))));
    } else if (method == QLatin1String("dictationOutput")) {
        std::optional<QString> tag = shellString(map, QStringLiteral("tag"));
        // An empty tag and a missing one both become nullopt, so either of them clears the choice.
        dictation.setOutputTag(tag && !tag->isEmpty() ? tag : std::nullopt);
    } else if (method == QLatin1String("testMic")) {
        // Without "on" the test is stopped, so a malformed message does not start the microphone.
        if (shellBool(map, QStringLiteral("on"), false))
            dictation.startMicTest();
        else
            dictation.stopMicTest();
    } else if (method == QLatin1String("cancelDictationShortcut")) {
        dictation.cancelRecording();
    } else if (method == QLatin1String("dictationClash")) {
        dictation.clash(shellString(map, QStringLiteral("action"), QString()),
                        shellString(map, QStringLiteral("id"), QString()), shellString(map, QStringLiteral("bundleId")),
                        shellString(map, QStringLiteral("app")));
    } else {
        return std::nullopt;
    }
    return QVariant();
}

std::optional<QVariant> MacShellCalls::answerSettings(MacShell &shell, const QString &method, const QVariant &argument)
{
    const QVariantMap map = shellArgumentMap(argument);
    ShellSettings &settings = *shell.m_parts.settings;
    if (method == QLatin1String("macSettings")) {
        // Dictation knows how it runs here; the settings give the rest (and win where they answer the same key).
        QVariantMap answer = settings.macSettings();
        // Merged key by key into the settings' answer. If both hold the same key, with true from
        // the settings and false from dictation, value finds the true and writes it back; a key
        // only dictation has gets dictation's value.
        const QVariantMap dictation = shell.m_parts.dictation->settingAnswers();
        for (auto entry = dictation.cbegin(); entry != dictation.cend(); ++entry)
            answer.insert(entry.key(), answer.value(entry.key(), entry.value()));
        return answer;
    }
    if (method == QLatin1String("setMacSetting")) {
        const std::optional<QString> key = shellString(map, QStringLiteral("key"));
        // Without a key nothing is changed, yet the call still counts as answered and is not
        // refused as unknown.
        if (key)
            settings.setMacSetting(*key, shellBool(map, QStringLiteral("on"), false),
                                   shellString(map, QStringLiteral("value")), shellString(map, QStringLiteral("app")));
        return QVariant();
    }
    if (method == QLatin1String("turnOnDictation") || method == QLatin1String("setDictation")) {
        // "turnOnDictation" needs no argument, while "setDictation" without "on" turns dictation
        // off.
        if (method == QLatin1String("turnOnDictation") || shellBool(map, QStringLiteral("on"), false))
            shell.turnOnDictation();
        else
            shell.turnOffDictation();
        // Answers with what the watch does and not with what was asked, so the app sees false when
        // dictation could not start.
        return shell.m_parts.dictation->isWatching();
    }
    if (method == QLatin1String("setOpenAtLogin")) {
        // The shell can only toggle, so it is called only when the wish differs from the present
        // state: asking for on while it is on already must not switch it off. A missing "on" means
        // on.
        if (shellBool(map, QStringLiteral("on"), true) != settings.opensAtLogin())
            shell.toggleOpenAtLogin();
        // Asked again after the toggle, since the change may have been refused.
        return settings.opensAtLogin();
    }
    return std::nullopt;
}

} // namespace corvella
