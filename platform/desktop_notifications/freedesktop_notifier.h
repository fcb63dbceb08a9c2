#pragma once

#include "desktop_notifications/desktop_notifier.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>

namespace corvella {

// Notices through the desktop's notification server (org.freedesktop.Notifications on the session bus).
// Calls never wait for the server: the id it gives a notice arrives later and is kept per key, so that the
// next show of the key replaces the notice. Without a bus or a server nothing is shown, logged once.
class FreedesktopNotifier : public QObject, public DesktopNotifier
{
    Q_OBJECT
public:
    explicit FreedesktopNotifier(QString applicationName, QDBusConnection bus = QDBusConnection::sessionBus(),
                                 QObject *parent = nullptr);

    void show(const QString &key, const QString &title, const QString &body, std::optional<int> percent) override;
    void close(const QString &key) override;

private:
    struct Slot
    {
        uint id = 0;
        // A Notify call is on its way; its answer gives the id.
        bool pending = false;
        // What to show once the id is known (the newest only).
        std::optional<QVariantList> queued;
        bool closeWhenKnown = false;
    };

    void send(const QString &key, QVariantList arguments);
    QVariantList notifyArguments(uint replacesId, const QString &title, const QString &body,
                                 std::optional<int> percent) const;
    void logFailureOnce(const QString &why);

    QString m_applicationName;
    QDBusConnection m_bus;
    QHash<QString, Slot> m_slots;
    bool m_failureLogged = false;
};

} // namespace corvella
