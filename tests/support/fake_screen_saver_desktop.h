#pragma once

// The desktop's screen saver service (org.freedesktop.ScreenSaver) as the tests of the screen lock watch and the
// screen saver inhibitor stand a fake of it on a private bus: the fake's slots are its methods.

#include <QDBusConnection>
#include <QObject>
#include <QString>

namespace corvella::test {

// The fake answers on the bus under the service's name and path; false when the bus refused either.
inline bool serveScreenSaver(QDBusConnection &desktopBus, QObject &fake)
{
    return desktopBus.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &fake,
                                     QDBusConnection::ExportAllSlots)
        && desktopBus.registerService(QStringLiteral("org.freedesktop.ScreenSaver"));
}

// The desktop leaves the bus, its service's name first.
inline void leaveScreenSaver(QDBusConnection &desktopBus)
{
    desktopBus.unregisterService(QStringLiteral("org.freedesktop.ScreenSaver"));
    QDBusConnection::disconnectFromBus(desktopBus.name());
}

} // namespace corvella::test
