#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

namespace corvella::test {

// A D-Bus session bus of a test's own (dbus-daemon), so that a fake desktop service can be registered on it
// without touching the user's bus. Stopped when destroyed; its socket lies in a folder of its own, removed with
// it (the daemon, killed, would leave it behind).
class PrivateSessionBus
{
public:
    ~PrivateSessionBus()
    {
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.kill();
            m_daemon.waitForFinished();
        }
    }

    static bool available() { return !QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty(); }

    // Starts the daemon and reads its address; false when it did not start.
    bool start()
    {
        if (!m_socketDir.isValid())
            return false;
        m_daemon.start(QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address"),
                        QStringLiteral("--address=unix:dir=") + m_socketDir.path()});
        if (!m_daemon.waitForStarted() || !QTest::qWaitFor([this] { return m_daemon.canReadLine(); }, 5000))
            return false;
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        return !m_address.isEmpty();
    }

    const QString &address() const { return m_address; }

private:
    QTemporaryDir m_socketDir;
    QProcess m_daemon;
    QString m_address;
};

} // namespace corvella::test
