#pragma once

#include "desktop_notifications/desktop_notifier.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>

#include <memory>

namespace corvella {

// Notices through the desktop's notification server (org.freedesktop.Notifications on the session bus).
// Calls never wait for the server: what it offers is asked once, and the id it gives a notice arrives later
// and is kept per key, so that the next show of the key replaces the notice. Without a bus or a server
// nothing is shown, logged once.
class FreedesktopNotifier : public QObject, public DesktopNotifier
{
    Q_OBJECT
public:
    // desktopEntry: the app's desktop file name, sent as the "desktop-entry" hint when not empty.
    explicit FreedesktopNotifier(QString applicationName, QDBusConnection bus = QDBusConnection::sessionBus(),
                                 QString desktopEntry = {}, QObject *parent = nullptr);

    void showNotice(const QString &key, const DesktopNotice &notice) override;
    void close(const QString &key) override;
    QCoro::Task<QStringList> capabilities() override;
    void setListener(DesktopNoticeListener *listener) override { m_listener = listener; }

    // The arguments of Notify for a notice, for a server that offers these capabilities.
    static QVariantList notifyArguments(const QString &applicationName, const QString &desktopEntry, uint replacesId,
                                        const DesktopNotice &notice, const QStringList &capabilities);

signals:
    // The capability question has been answered, or has failed.
    void capabilitiesSettled();

private slots:
    void onActionInvoked(uint id, const QString &actionKey);
    void onNotificationClosed(uint id, uint reason);

private:
    struct Slot
    {
        uint id = 0;
        // A Notify call is on its way; its answer gives the id.
        bool pending = false;
        // What to show once the id (or what the server offers) is known: the newest only.
        std::optional<DesktopNotice> queued;
        bool closeWhenKnown = false;
    };
    // One question to the server about what it offers; callers while it runs share it.
    struct CapabilityQuestion
    {
        bool finished = false;
        std::optional<QStringList> answer;
    };

    void askCapabilities();
    void capabilitiesAnswered(std::optional<QStringList> answer);
    void send(const QString &key, const DesktopNotice &notice);
    void sendQueued();
    QString keyOf(uint id) const;
    void logFailureOnce(const QString &why);

    QString m_applicationName;
    QString m_desktopEntry;
    QDBusConnection m_bus;
    QHash<QString, Slot> m_slots;
    std::optional<QStringList> m_capabilities;
    std::shared_ptr<CapabilityQuestion> m_question;
    DesktopNoticeListener *m_listener = nullptr;
    bool m_failureLogged = false;
};

} // namespace corvella
