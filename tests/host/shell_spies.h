/*
 * Replaces the parts of a MacShell with spies that append a short string to one shared list for
 * the calls they record. Because the list is shared, entries from different parts stand in the
 * order in which the shell made the calls. SpiedShell builds the spies, hands them to the shell
 * and keeps plain pointers to those with state a test can set or read. A test usually sends the
 * shell something, then compares takeLog() with the expected entries.
 */
#pragma once

// Parts of the shell that write each call into one log, so that a test sees what the shell did and in which
// order.

#include "host/platform/fake_app_restarter.h"
#include "host/platform/fake_microphone_access.h"
#include "host/platform/fake_settings_pages.h"
#include "host/shell/mac_shell.h"
#include "preferences/preferences.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace corvella::test {

using ShellLog = std::shared_ptr<QStringList>;

class SpyMeeting final : public ShellMeeting
{
public:
    explicit SpyMeeting(ShellLog log) : m_log(std::move(log)) { }
    void startDetector() override { m_log->append(QStringLiteral("detector")); }
    void closePrompt() override { m_log->append(QStringLiteral("closePrompt")); }
    // Logs the status that was left, not the new one: leaving "recording" gives
    // "bookkeeping:recording".
    void recordingStatusChanged(const QString &from) override { m_log->append(QStringLiteral("bookkeeping:") + from); }

private:
    ShellLog m_log;
};

class SpyMeetingAudio final : public ShellMeetingAudio
{
public:
    explicit SpyMeetingAudio(ShellLog log) : m_log(std::move(log)) { }
    // The answer the next probe() gives. It is read when the probe runs, so a test sets it
    // beforehand.
    bool probes = false;
    QCoro::Task<bool> probe() override
    {
        m_log->append(QStringLiteral("probe"));
        // Nothing is awaited, so the probe finishes without a turn of the event loop.
        co_return probes;
    }
    void stopRetry() override { m_log->append(QStringLiteral("stopRetry")); }

private:
    ShellLog m_log;
};

class SpyBar final : public ShellRecordingBar
{
public:
    explicit SpyBar(ShellLog log) : m_log(std::move(log)) { }
    // The action the shell registered, kept so that a test can press the hot key by calling it. It
    // is empty before registering and after unregistering, and calling an empty std::function
    // throws, so check it first.
    std::function<void()> hotKey;
    void registerHotKey(std::function<void()> action) override
    {
        hotKey = std::move(action);
        m_log->append(QStringLiteral("hotKey:on"));
    }
    void unregisterHotKey() override
    {
        hotKey = {};
        m_log->append(QStringLiteral("hotKey:off"));
    }
    void update() override { m_log->append(QStringLiteral("bar")); }

private:
    ShellLog m_log;
};

class SpyMenus final : public ShellMenus
{
public:
    explicit SpyMenus(ShellLog log) : m_log(std::move(log)) { }
    void install() override { m_log->append(QStringLiteral("menus")); }
    void retargetEditMenu() override { m_log->append(QStringLiteral("retarget")); }

private:
    ShellLog m_log;
};

class SpyTray final : public ShellTray
{
public:
    explicit SpyTray(ShellLog log) : m_log(std::move(log)) { }
    void install() override { m_log->append(QStringLiteral("tray")); }
    void updateButton() override { m_log->append(QStringLiteral("button")); }
    void closePopover() override { m_log->append(QStringLiteral("closePopover")); }

private:
    ShellLog m_log;
};

// Unlike a real watch, this one cannot be refused: both startWatching() and resume() turn it on,
// whatever the preferences say. The two leave different log entries, so a test can tell which was
// called.
class SpyDictation final : public ShellDictation
{
public:
    explicit SpyDictation(ShellLog log) : m_log(std::move(log)) { }
    bool watching = false;
    bool isWatching() const override { return watching; }
    void startWatching() override { watching = true; m_log->append(QStringLiteral("watch")); }
    void stopWatching() override { watching = false; m_log->append(QStringLiteral("unwatch")); }
    void resume() override { watching = true; m_log->append(QStringLiteral("resume")); }
    void watchForClashes() override { m_log->append(QStringLiteral("clashes")); }
    // Returned unchanged by settingAnswers(), which leaves no log entry; empty unless a test fills
    // it.
    QVariantMap answers;
    QVariantMap settingAnswers() const override { return answers; }
    void received(const std::optional<QString> &text, std::optional<qint64> take) override
    {
        // A missing text is logged as "-" and an empty one as nothing, so the two stay apart:
        // "text:-" against "text:". A take is added only when there is one, so "hello" with take 7
        // gives "text:hello#7", and take 0 still gives "#0".
        m_log->append(QStringLiteral("text:") + text.value_or("-") + (take ? QStringLiteral("#%1").arg(*take) : QString()));
    }
    void failed(const std::optional<QString> &reason, std::optional<qint64> take) override
    {
        m_log->append(QStringLiteral("failed:") + reason.value_or("-") + (take ? QStringLiteral("#%1").arg(*take) : QString()));
    }
    void setOutputTag(const std::optional<QString> &tag) override { m_log->append(QStringLiteral("tag:") + tag.value_or("-")); }
    void startMicTest() override { m_log->append(QStringLiteral("micTest:on")); }
    void stopMicTest() override { m_log->append(QStringLiteral("micTest:off")); }
    void cancelRecording() override { m_log->append(QStringLiteral("cancelShortcut")); }
    void clash(const QString &action, const QString &id, const std::optional<QString> &bundleId,
               const std::optional<QString> &app) override
    {
        // The four values are filled in by one arg() call, so a "%1" inside an app's name is not
        // replaced in its turn. With neither bundle nor app the entry ends in ":-:-".
        m_log->append(QStringLiteral("clash:%1:%2:%3:%4").arg(action, id, bundleId.value_or("-"), app.value_or("-")));
    }

private:
    ShellLog m_log;
};

class SpySettings final : public ShellSettings
{
public:
    explicit SpySettings(ShellLog log) : m_log(std::move(log)) { }
    bool loginItem = false;
    // Only logs the request; no setting changes. A key "pill" turned on with no value or app gives
    // "set:pill:true:-:-".
    void setMacSetting(const QString &key, bool on, const std::optional<QString> &value,
                       const std::optional<QString> &app) override
    {
        m_log->append(QStringLiteral("set:%1:%2:%3:%4").arg(key, on ? "true" : "false", value.value_or("-"), app.value_or("-")));
    }
    void turnOnDictation() override { m_log->append(QStringLiteral("dictation:on")); }
    void turnOffDictation() override { m_log->append(QStringLiteral("dictation:off")); }
    bool opensAtLogin() const override { return loginItem; }
    // Flips the flag before logging, so opensAtLogin() answers with the new state from then on.
    // Asking for it is not logged.
    void toggleOpenAtLogin() override
    {
        loginItem = !loginItem;
        m_log->append(QStringLiteral("toggleLogin"));
    }

private:
    ShellLog m_log;
};

// A shell whose every part is a spy, over preferences of its own; or with the given part for calls.
class SpiedShell
{
public:
    // A given meeting part takes the place of SpyMeeting, and the calls it gets then appear in the
    // log only if it writes them there itself.
    explicit SpiedShell(std::unique_ptr<ShellMeeting> meetingPart = nullptr)
        : preferences(dir.filePath(QStringLiteral("host.ini")))
    {
        ShellParts parts;
        std::unique_ptr<ShellMeeting> meeting = std::move(meetingPart);
        if (!meeting)
            meeting = std::make_unique<SpyMeeting>(log);
        auto audio = std::make_unique<SpyMeetingAudio>(log);
        auto bar = std::make_unique<SpyBar>(log);
        auto dictation = std::make_unique<SpyDictation>(log);
        auto settings = std::make_unique<SpySettings>(log);
        // Taken before the moves below empty the unique_ptrs. The shell's parts own the spies, so
        // these pointers hold only while the shell lives and the part has not been replaced.
        meetingAudio = audio.get();
        recordingBar = bar.get();
        dictationSpy = dictation.get();
        settingsSpy = settings.get();
        parts.meeting = std::move(meeting);
        parts.meetingAudio = std::move(audio);
        parts.bar = std::move(bar);
        parts.menus = std::make_unique<SpyMenus>(log);
        parts.tray = std::make_unique<SpyTray>(log);
        parts.dictation = std::move(dictation);
        parts.settings = std::move(settings);
        shell = std::make_unique<MacShell>(ShellServices{preferences, microphone, pages, restarter}, std::move(parts));
    }

    // Empties the list as it returns it, so a test can drop the entries of its setup and then
    // check one step alone.
    QStringList takeLog() { return std::exchange(*log, QStringList()); }

    QTemporaryDir dir;
    Preferences preferences;
    FakeMicrophoneAccess microphone;
    FakeSettingsPages pages;
    FakeAppRestarter restarter;
    // Made before the constructor's body runs, which hands it to the spies. They share ownership,
    // so it lasts as long as its last holder.
    ShellLog log = std::make_shared<QStringList>();
    SpyMeetingAudio *meetingAudio = nullptr;
    SpyBar *recordingBar = nullptr;
    SpyDictation *dictationSpy = nullptr;
    SpySettings *settingsSpy = nullptr;
    // Last, so that it is destroyed first, before the preferences and fakes it was given by
    // reference.
    std::unique_ptr<MacShell> shell;
};

} // namespace corvella::test
