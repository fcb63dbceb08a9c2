#include "lifecycle/dbus_screen_lock_watch.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace corvella {

namespace {

const QString service = QStringLiteral("org.freedesktop.ScreenSaver");
const QString path = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString interface = QStringLiteral("org.freedesktop.ScreenSaver");

} // namespace

DBusScreenLockWatch::DBusScreenLockWatch(QDBusConnection bus, QObject *parent)
    : QObject(parent)
    , m_bus(std::move(bus))
{
    if (!m_bus.isConnected())
        return;
    m_bus.connect(service, path, interface, QStringLiteral("ActiveChanged"), this, SLOT(activeChanged(bool)));
    // A screen that was locked before the watch started counts too; no answer (no such service) leaves it open.
    auto *watcher = new QDBusPendingCallWatcher(
        m_bus.asyncCall(QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("GetActive"))), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *finished) {
        finished->deleteLater();
        const QDBusPendingReply<bool> reply = *finished;
        // A change signalled meanwhile is newer than this answer.
        if (!m_signalled && !reply.isError() && reply.value())
            apply(true);
    });
}

void DBusScreenLockWatch::activeChanged(bool active)
{
    m_signalled = true;
    apply(active);
}

void DBusScreenLockWatch::apply(bool active)
{
    if (active == m_locked)
        return;
    m_locked = active;
    Q_EMIT lockedChanged(active);
}

} // namespace corvella
