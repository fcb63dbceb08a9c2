/*
 * Holds at most one screen saver lock through asynchronous D-Bus calls. m_wanted keeps the latest
 * wish, m_callPending marks a request under way and m_cookie holds the granted lock. The reply
 * handler compares the wish with the result, so inhibit and uninhibit may be called again before
 * an answer arrives.
 */
#include "wake_lock/dbus_screen_saver_inhibitor.h"

#include "logging/log.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace corvella {

namespace {

const QString service = QStringLiteral("org.freedesktop.ScreenSaver");
const QString path = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString interface = QStringLiteral("org.freedesktop.ScreenSaver");

} // namespace

DBusScreenSaverInhibitor::DBusScreenSaverInhibitor(QString applicationName, QDBusConnection bus, QObject *parent)
    : QObject(parent)
    , m_applicationName(std::move(applicationName))
    , m_bus(std::move(bus))
{
}

DBusScreenSaverInhibitor::~DBusScreenSaverInhibitor()
{
    if (m_cookie) {
        sendUninhibit(*m_cookie);
    }
}

void DBusScreenSaverInhibitor::inhibit(const QString &reason)
{
    m_wanted = true;
    // For inhibit, uninhibit, inhibit before the reply, one request is sent: the last call only
    // sets m_wanted again, and the reply's cookie is kept. The reason sent is the first call's.
    if (m_cookie || m_callPending) {
        return;
    }
    if (!m_bus.isConnected()) {
        if (!std::exchange(m_failureLogged, true)) {
            logLine(QStringLiteral("WakeLock"), QStringLiteral("No session bus: the machine may sleep while busy"));
        }
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Inhibit"));
    call << m_applicationName << reason;
    m_callPending = true;
    // As a child of this object the watcher goes with it, so the handler cannot run on a destroyed
    // inhibitor.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *finished) {
        finished->deleteLater();
        // Cleared before the error check, so that a later inhibit can try again after a failure.
        m_callPending = false;
        const QDBusPendingReply<uint> reply = *finished;
        if (reply.isError()) {
            if (!std::exchange(m_failureLogged, true)) {
                logLine(QStringLiteral("WakeLock"),
                        QStringLiteral("The screen saver service did not take the lock: %1").arg(reply.error().name()));
            }
            return;
        }
        if (m_wanted) {
            m_cookie = reply.value();
        } else {
            sendUninhibit(reply.value());
        }
    });
}

void DBusScreenSaverInhibitor::uninhibit()
{
    m_wanted = false;
    if (m_cookie) {
        // The cookie is emptied as it is sent, so a second uninhibit or the destructor does not
        // release it twice.
        sendUninhibit(*std::exchange(m_cookie, std::nullopt));
    }
}

void DBusScreenSaverInhibitor::sendUninhibit(uint cookie)
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("UnInhibit"));
    call << cookie;
    m_bus.asyncCall(call);
}

} // namespace corvella
