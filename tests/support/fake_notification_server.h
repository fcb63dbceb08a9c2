/*
 * Stands in for a desktop's notification service on a D-Bus connection: serve() exports the slots
 * and signals and claims the service name, after which calls from the bus land in the slots.
 * Notify() records a notice in the history `calls` and, by id, in `open`, from which
 * CloseNotification() removes it. Tests read these members directly and emit the signals
 * themselves.
 */
#pragma once

#include <QDBusConnection>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace corvella::test {

// The desktop side: a notification server that numbers its notices and keeps what each one shows.
class FakeNotificationServer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Shown
    {
        uint replaces = 0;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
    };
    QList<Shown> calls;
    QMap<uint, Shown> open;
    QStringList offered = {QStringLiteral("body"), QStringLiteral("body-markup"), QStringLiteral("actions")};
    int capabilityQuestions = 0;

public Q_SLOTS:
    QStringList GetCapabilities()
    {
        ++capabilityQuestions;
        return offered;
    }
    uint Notify(const QString &, uint replacesId, const QString &, const QString &summary, const QString &body,
                const QStringList &actions, const QVariantMap &hints, int)
    {
        // Zero asks for a new notice: the first gets 40, the next 41. Another value becomes the id
        // as given and leaves the counter alone; its entry in `open` is overwritten while `calls`
        // still grows.
        const uint id = replacesId != 0 ? replacesId : next++;
        const Shown shown{replacesId, summary, body, actions, hints};
        calls << shown;
        open.insert(id, shown);
        return id;
    }
    void CloseNotification(uint id) { open.remove(id); }

Q_SIGNALS:
    void ActionInvoked(uint id, const QString &actionKey);
    void NotificationClosed(uint id, uint reason);

public:
    // Puts the server on the bus under the service's name.
    bool serve(QDBusConnection &desktopBus)
    {
        // The object goes first, so a client that sees the name appear finds the object already
        // there.
        return desktopBus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                                         QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals)
            && desktopBus.registerService(QStringLiteral("org.freedesktop.Notifications"));
    }

    static void leave(QDBusConnection &desktopBus)
    {
        desktopBus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        desktopBus.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
    }

private:
    uint next = 40;
};

} // namespace corvella::test
