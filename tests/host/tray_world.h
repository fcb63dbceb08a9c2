#pragma once

#include "popover_spies.h"
#include "shell_spies.h"

#include "host/platform/floating_views_engine.h"
#include "host/tray/tray_item.h"
#include "host_channels/host_channels.h"

#include <QTemporaryDir>

#include <memory>

namespace corvella::test {

// The shell with its tray item, bound to spies, not yet attached: the shell makes the item's icon as it
// attaches to the channels.
struct TrayWorld
{
    TrayWorld()
    {
        auto trayPart = std::make_unique<TrayItem>(views);
        tray = trayPart.get();
        ShellParts parts;
        parts.tray = std::move(trayPart);
        shell = std::make_unique<MacShell>(ShellServices{preferences, microphone, pages, restarter}, std::move(parts));
        tray->bind(*shell, actions);
    }

    QTemporaryDir dir;
    Preferences preferences{dir.filePath(QStringLiteral("host.ini"))};
    FakeMicrophoneAccess microphone;
    FakeSettingsPages pages;
    FakeAppRestarter restarter;
    FloatingViewsEngine views;
    SpyPopoverShell actions;
    TrayItem *tray = nullptr;
    std::unique_ptr<MacShell> shell;
    HostChannels channels;
};

} // namespace corvella::test
