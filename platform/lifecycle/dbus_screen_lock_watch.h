#pragma once

#include <QDBusConnection>
#include <QObject>

namespace corvella {

// Follows the desktop's screen lock through org.freedesktop.ScreenSaver (its ActiveChanged signal, and its
// state when the watch starts). Where no such service runs, it never reports a lock.
class DBusScreenLockWatch : public QObject
{
    Q_OBJECT
public:
    explicit DBusScreenLockWatch(QDBusConnection bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);

    bool locked() const { return m_locked; }

Q_SIGNALS:
    void lockedChanged(bool locked);

private Q_SLOTS:
    void activeChanged(bool active);

private:
    void apply(bool active);

    QDBusConnection m_bus;
    bool m_locked = false;
    bool m_signalled = false;
};

} // namespace corvella
