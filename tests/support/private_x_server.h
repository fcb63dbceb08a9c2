#pragma once

// An X server of the test's own (Xvfb) with one screen of a given size, for tests of what a real window system
// does to a window. Started before the application object exists (a test's initMain), since the platform is
// chosen then; where Xvfb is not installed the test keeps the headless platform and skips with reason().

#include <QByteArray>
#include <QString>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace corvella::test {

class PrivateXServer
{
public:
    // Starts the server and points this process's Qt at it (QT_QPA_PLATFORM, DISPLAY).
    explicit PrivateXServer(const char *screen = "1440x900x24")
    {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) {
            m_reason = QStringLiteral("no pipe for the X server");
            return;
        }
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(pipeEnds[0]);
            const std::string fd = std::to_string(pipeEnds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp",
                     "-noreset", static_cast<char *>(nullptr));
            ::_exit(127);
        }
        ::close(pipeEnds[1]);
        if (m_pid < 0) {
            ::close(pipeEnds[0]);
            m_reason = QStringLiteral("the X server could not be started");
            return;
        }
        // The server writes its display number once it takes connections.
        QByteArray number;
        char c = 0;
        while (::read(pipeEnds[0], &c, 1) == 1 && c != '\n')
            number.append(c);
        ::close(pipeEnds[0]);
        if (number.isEmpty()) {
            stop();
            m_reason = QStringLiteral("Xvfb is not installed (scripts/install-deps.sh installs it) or did not start");
            return;
        }
        qputenv("DISPLAY", ":" + number);
        qputenv("QT_QPA_PLATFORM", "xcb");
    }

    ~PrivateXServer() { stop(); }
    PrivateXServer(const PrivateXServer &) = delete;
    PrivateXServer &operator=(const PrivateXServer &) = delete;

    bool running() const { return m_reason.isEmpty(); }
    QString reason() const { return m_reason; }

private:
    void stop()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

    pid_t m_pid = -1;
    QString m_reason;
};

} // namespace corvella::test
