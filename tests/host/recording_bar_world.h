#pragma once

// A shell with the real recording bar over hot keys in memory, wired to an app end that writes down every call
// the bar's buttons send.

#include "await_task.h"
#include "host/platform/floating_views_engine.h"
#include "host/platform/fake_app_restarter.h"
#include "host/platform/fake_global_hot_keys.h"
#include "host/platform/fake_microphone_access.h"
#include "host/platform/fake_settings_pages.h"
#include "host/shell/mac_shell.h"
#include "host/shell/recording_bar.h"
#include "host_channels/host_channels.h"
#include "preferences/preferences.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace corvella::test {

class RecordingBarWorld
{
public:
    // A bar of the given mode, kept in preferences of its own (or in those of an earlier world, for a restart),
    // over the hot keys in memory or the given ones.
    explicit RecordingBarWorld(const QString &mode = QStringLiteral("back"), const QString &preferencesFile = QString(),
                               GlobalHotKeys *desktopHotKeys = nullptr)
        : preferences(preferencesFile.isEmpty() ? dir.filePath(QStringLiteral("host.ini")) : preferencesFile)
    {
        preferences.setString(QStringLiteral("pillMode"), mode);
        shell = std::make_unique<MacShell>(ShellServices{preferences, microphone, pages, restarter});
        auto recordingBar = std::make_unique<RecordingBar>(desktopHotKeys ? *desktopHotKeys : hotKeys, preferences, *shell,
                                                            views);
        bar = recordingBar.get();
        shell->parts().bar = std::move(recordingBar);
        shell->attach(channels);
        channels.appEnd(HostChannels::shell).setHandler([this](QString method, QVariant argument) -> QCoro::Task<QVariant> {
            sent << (argument.isValid() ? method + QLatin1Char(':') + argument.toString() : method);
            co_return QVariant();
        });
    }

    void state(const QString &status, const QString &after = QString(), const QString &noteId = QString(),
               int elapsed = 0)
    {
        QVariantMap message{{"status", status}, {"signedIn", true}, {"after", after}, {"elapsed", elapsed}};
        if (!noteId.isEmpty())
            message.insert(QStringLiteral("noteId"), noteId);
        awaitTask(shell->handle(QStringLiteral("state"), message));
    }

    QTemporaryDir dir;
    Preferences preferences;
    FakeMicrophoneAccess microphone;
    FakeSettingsPages pages;
    FakeAppRestarter restarter;
    FakeGlobalHotKeys hotKeys;
    HostChannels channels;
    QStringList sent;
    // Outlives the shell, whose bar it makes the views of.
    FloatingViewsEngine views;
    RecordingBar *bar = nullptr;
    // Ends first, and its bar with it.
    std::unique_ptr<MacShell> shell;
};

} // namespace corvella::test
