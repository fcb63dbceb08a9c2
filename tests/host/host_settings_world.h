/*
 * Lets a test change host settings by the same messages the shell handles and then look at the
 * stored values, the fakes and the log. HostSettingsWorld owns the preferences, the fakes and the
 * log, while each restart() builds a fresh MacShell and parts over them, so what survives a
 * restart is what was stored or kept by a fake. The raw part pointers are renewed by each restart.
 */
#pragma once

// A shell over real host settings and fakes of the desktop, with a dictation whose watch starts when the test
// lets it, and the app's end of the shell channel recording what the host sends.

#include "host/platform/fake_input_devices.h"
#include "host/platform/fake_login_item.h"
#include "host/platform/fake_synthetic_paste.h"
#include "host/shell/mac_shell_settings.h"
#include "host_channels/host_channels.h"
#include "shell_spies.h"

namespace corvella::test {

// Keeps the watch as a plain flag, but reads the stored dictation switch through HostSettings, so
// resume() follows what an earlier shell left in the preferences.
class SwitchableDictation final : public ShellDictation
{
public:
    SwitchableDictation(ShellLog log, Preferences &preferences) : m_log(std::move(log)), m_stored(preferences) { }
    // Whether the desktop lets the watch start.
    bool canWatch = true;
    bool watching = false;
    bool isWatching() const override { return watching; }
    // A refused start leaves the flag false and reports nothing; the caller learns of it from
    // isWatching().
    void startWatching() override { watching = canWatch; }
    void stopWatching() override { watching = false; }
    void resume() override
    {
        if (m_stored.dictationOn())
            startWatching();
    }
    void refreshClashes(bool notify) override { m_log->append(notify ? QStringLiteral("clashes:notify") : QStringLiteral("clashes")); }
    void shortcutChanged() override { m_log->append(QStringLiteral("shortcut")); }
    // Turns a setting's value into the form to store, or gives nullopt to refuse it. The one known
    // name becomes "2:6144".
    std::optional<QString> storedShortcut(const QString &value) const override
    {
        if (value == QLatin1String("controlOptionD"))
            return QStringLiteral("2:6144");
        // Only the number of colons counts: "2:6144" is returned as it is, while "space" with none
        // and "1:2:3" with two are refused.
        return value.count(QLatin1Char(':')) == 1 ? std::optional<QString>(value) : std::nullopt;
    }
    QString hint() const override { return QStringLiteral("hold it"); }

private:
    ShellLog m_log;
    HostSettings m_stored;
};

// The call prompts' part as far as the settings reach it: the two switches flip the shell's values, and the
// calls for muted apps are logged.
class SettingsMeeting final : public ShellMeeting
{
public:
    explicit SettingsMeeting(ShellLog log) : m_log(std::move(log)) { }
    // Set by restart() once the shell exists, as this part is built first. The toggles use it
    // unchecked, so they must not be called before that.
    QPointer<MacShell> shell;
    QStringList callApps;
    QStringList muted;
    void toggleMeetingPrompts() override
    {
        m_log->append(QStringLiteral("togglePrompts"));
        // Writes the opposite of the shell's present value, so two toggles bring back the first
        // one.
        shell->setMeetingPromptsOn(!shell->meetingPromptsOn());
    }
    void toggleMeetingAutoStop() override
    {
        m_log->append(QStringLiteral("toggleAutoStop"));
        shell->setMeetingAutoStopOn(!shell->meetingAutoStopOn());
    }
    QStringList callAppNames() const override { return callApps; }
    QStringList mutedApps() const override { return muted; }
    void setAskForApp(const QString &name, bool on) override
    {
        m_log->append(QStringLiteral("ask:%1:%2").arg(name, on ? "true" : "false"));
    }

private:
    ShellLog m_log;
};

class HostSettingsWorld
{
public:
    // The handler goes on the app's end once and captures this world, not a shell, so it stays in
    // place over restarts. An argument with no string form, such as a map, leaves only the method
    // and a colon in appCalls.
    HostSettingsWorld()
        : preferences(dir.filePath(QStringLiteral("host.ini")))
    {
        restart();
        channels.appEnd(HostChannels::shell).setHandler([this](QString method, QVariant argument) -> QCoro::Task<QVariant> {
            appCalls << method + QLatin1Char(':') + argument.toString();
            co_return QVariant();
        });
    }

    // A new shell over the same stored settings, as at the next start of the host.
    void restart()
    {
        // The old shell and its parts go before new ones are made, so two shells never work on the
        // same preferences and fakes at once.
        shell.reset();
        ShellParts parts;
        auto switchable = std::make_unique<SwitchableDictation>(log, preferences);
        auto part = std::make_unique<MacShellSettings>(login, microphone, inputs, paste);
        auto calls = std::make_unique<SettingsMeeting>(log);
        // The plain pointers are taken while the parts are still held here, since the moves below
        // empty the unique_ptrs. They do not own the parts and go stale at the next restart().
        meeting = calls.get();
        parts.meeting = std::move(calls);
        dictation = switchable.get();
        settings = part.get();
        parts.dictation = std::move(switchable);
        parts.settings = std::move(part);
        parts.tray = std::make_unique<SpyTray>(log);
        parts.bar = std::make_unique<SpyBar>(log);
        shell = std::make_unique<MacShell>(ShellServices{preferences, microphone, pages, restarter}, std::move(parts));
        // Binding comes last because both parts need a shell that exists, and the shell needs its
        // parts to be built.
        settings->bind(*shell);
        meeting->shell = shell.get();
    }

    QVariant call(const QString &method, const QVariant &argument = QVariant())
    {
        return awaitTask(shell->handle(method, argument));
    }
    void set(const QVariantMap &arguments) { call(QStringLiteral("setMacSetting"), arguments); }
    QVariantMap macSettings() { return call(QStringLiteral("macSettings")).toMap(); }
    // Hands over the entries and leaves the shared list empty, so the next call gives only what
    // was logged since.
    QStringList takeLog() { return std::exchange(*log, QStringList()); }

    // Declared before the preferences, whose file lies in it. The shell stands last and so is
    // destroyed first, while the things it was given still exist.
    QTemporaryDir dir;
    Preferences preferences;
    FakeMicrophoneAccess microphone;
    FakeSettingsPages pages;
    FakeAppRestarter restarter;
    FakeLoginItem login;
    FakeInputDevices inputs;
    FakeSyntheticPaste paste;
    ShellLog log = std::make_shared<QStringList>();
    HostChannels channels;
    QStringList appCalls;
    SwitchableDictation *dictation = nullptr;
    SettingsMeeting *meeting = nullptr;
    MacShellSettings *settings = nullptr;
    std::unique_ptr<MacShell> shell;
};

} // namespace corvella::test
