#pragma once

#include "wake_lock/screen_saver_inhibitor.h"

#include <QDBusConnection>
#include <QObject>

#include <optional>

namespace corvella {

// The desktop's org.freedesktop.ScreenSaver service on the session bus. Calls never wait: an inhibit whose
// answer arrives after the lock was let go is undone at once. Where no such service answers, one line is logged
// and the machine simply follows its own idle rules.
class DBusScreenSaverInhibitor : public QObject, public ScreenSaverInhibitor
{
    Q_OBJECT

public:
    explicit DBusScreenSaverInhibitor(QString applicationName,
                                      QDBusConnection bus = QDBusConnection::sessionBus(),
                                      QObject *parent = nullptr);
    ~DBusScreenSaverInhibitor() override;

    void inhibit(const QString &reason) override;
    void uninhibit() override;

private:
    void sendUninhibit(uint cookie);

    QString m_applicationName;
    QDBusConnection m_bus;
    bool m_wanted = false;
    bool m_callPending = false;
    bool m_failureLogged = false;
    std::optional<uint> m_cookie;
};

} // namespace corvella
