/*
 * Runs a dbus-daemon for the lifetime of one object and points DBUS_SESSION_BUS_ADDRESS of this
 * process at it. The constructor finds the program, makes a folder for the socket, forks, and
 * reads the address that the daemon prints into a pipe. A step that fails returns early and leaves
 * the address empty, which is all that running() looks at. The destructor ends the daemon before
 * it removes the folder.
 */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QStandardPaths>
#include <QString>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace corvella::test {

// A session bus of the test's own, started before the application object so that Qt's tray asks it (and no
// other) whether the desktop hosts StatusNotifierItems.
class StatusNotifierBus
{
public:
    StatusNotifierBus()
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty()) {
            m_reason = QStringLiteral("dbus-daemon is not installed (scripts/install-deps.sh installs it)");
            return;
        }
        // The temporary folder without Qt's help: no application object exists yet.
        const char *temporary = std::getenv("TMPDIR");
        // mkdtemp() writes the unique name over the six X's in place, so this has to be a buffer
        // of its own. An empty TMPDIR counts as unset.
        QByteArray folder = QByteArray(temporary && *temporary ? temporary : P_tmpdir) + "/corvella-tray-bus-XXXXXX";
        if (!::mkdtemp(folder.data())) {
            m_reason = QStringLiteral("no folder for the bus");
            return;
        }
        m_folder = QString::fromLocal8Bit(folder);
        int ends[2];
        if (::pipe(ends) != 0)
            return;
        const QByteArray program = daemon.toLocal8Bit();
        const QByteArray address = "--address=unix:dir=" + m_folder.toLocal8Bit();
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ends[0]);
            ::dup2(ends[1], 3);
            ::execl(program.constData(), "dbus-daemon", "--session", "--nofork", "--print-address=3",
                    address.constData(), static_cast<char *>(nullptr));
            ::_exit(127);
        }
        ::close(ends[1]);
        // The parent's write end is closed by now, so a child whose exec failed shows up as end of
        // file instead of a read that never returns; line then stays empty.
        QByteArray line;
        char c = 0;
        while (m_pid > 0 && ::read(ends[0], &c, 1) == 1 && c != '\n')
            line.append(c);
        ::close(ends[0]);
        if (line.isEmpty()) {
            m_reason = QStringLiteral("dbus-daemon did not start");
            return;
        }
        m_address = QString::fromLocal8Bit(line);
        qputenv("DBUS_SESSION_BUS_ADDRESS", line);
    }
    ~StatusNotifierBus()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (!m_folder.isEmpty())
            QDir(m_folder).removeRecursively();
    }
    bool running() const { return !m_address.isEmpty(); }
    QString reason() const { return m_reason; }
    QString address() const { return m_address; }

private:
    pid_t m_pid = -1;
    QString m_folder;
    QString m_address;
    QString m_reason;
};

} // namespace corvella::test
