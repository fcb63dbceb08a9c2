#pragma once

#include "desktop_notifications/desktop_notifier.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace corvella {

// Whether the desktop shows this program's notices. No desktop asks a program for permission, so there is
// nothing to request: it can only be read.
enum class DesktopNotificationAccess {
    allowed,
    // A notification server answers, but the desktop's own switch for this program is off.
    switchedOff,
    // No notification server answers on the session bus: nothing could show a notice.
    noServer,
};

// Reads the access: a notification server must answer on D-Bus, and where the desktop keeps a switch per
// program that can be read (GNOME's "org.gnome.desktop.notifications.application"), it must not be off.
class DesktopNotificationPermission
{
public:
    // The switch for a desktop entry id: none when the desktop keeps none that can be read.
    using SwitchReader = std::function<std::optional<bool>(const QString &desktopEntryId)>;

    DesktopNotificationPermission(DesktopNotifier &notifier, QString desktopEntryId, SwitchReader readSwitch = gnomeSwitch);

    QCoro::Task<DesktopNotificationAccess> read();

    // GNOME's per-program switch ("enable" under the program's path), when that schema is installed.
    static std::optional<bool> gnomeSwitch(const QString &desktopEntryId);

private:
    DesktopNotifier &m_notifier;
    QString m_desktopEntryId;
    SwitchReader m_readSwitch;
};

// Starts a program detached; false when it could not be started.
using SettingsLauncher = std::function<bool(const QString &program, const QStringList &arguments)>;

// Opens the desktop's notification settings (GNOME's or KDE's, by XDG_CURRENT_DESKTOP's names); false, and
// logged, on any other desktop or when the settings program does not start.
bool openDesktopNotificationSettings(const QString &currentDesktop, SettingsLauncher launch);
bool openDesktopNotificationSettings();

} // namespace corvella
