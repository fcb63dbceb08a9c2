#pragma once

#include "virtual_display.h"

#include <chrono>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace corvella::bench {

// One start of a program that prints "corvella-first-frame splash_wait_ms=<ms> peak_rss_kib=<KiB>" (and, from
// the app, " pages_ms=<ms>") once its first screen is drawn and then quits (the app's host with
// CORVELLA_BENCH_FIRST_FRAME=1, or the empty window).
struct StartupRun
{
    bool ok = false;
    // From just before the process was started to the arrival of its line, less the splash wait it reported.
    double msToFirstFrame = 0;
    double splashWaitMs = 0;
    // The most memory the process held up to its first frame, as it reported it; without that figure, the most
    // it held in its whole run, as the kernel reports it once the process has ended.
    double peakMiB = 0;
    // How long after its first frame the window's pages were first drawn; below 0 when it did not say.
    double pagesMs = -1;
    // What went wrong when not ok.
    std::string failure;
};

// Starts `command` (the program first, found on the PATH) with exactly `environment` ("KEY=VALUE" entries), its
// standard error going to the file `errorLog`, and waits for its line at most `timeout`.
StartupRun startOnce(const std::vector<std::string> &command, const std::vector<std::string> &environment,
                     const std::string &errorLog, std::chrono::seconds timeout);

// A D-Bus session bus with a keyring of its own (scripts/with-keyring.sh --private), kept while this lives: the
// script's command stands until its standard input closes, which this does when it goes.
class PrivateKeyring
{
public:
    // Starts `script` with exactly `environment` (which names the keyring's folder), its standard error going
    // to `errorLog`; none when no bus address came within a time-out.
    static std::unique_ptr<PrivateKeyring> start(const std::string &script, const std::vector<std::string> &environment,
                                                 const std::string &errorLog);
    ~PrivateKeyring();
    PrivateKeyring(const PrivateKeyring &) = delete;
    PrivateKeyring &operator=(const PrivateKeyring &) = delete;

    // The DBUS_SESSION_BUS_ADDRESS value of the session.
    const std::string &busAddress() const { return m_busAddress; }

private:
    PrivateKeyring(pid_t pid, int standingInput, std::string busAddress);
    pid_t m_pid;
    int m_standingInput;
    std::string m_busAddress;
};

// Runs `arguments` (the program first) with exactly `environment` to its end, its standard output and error
// going to `log`; its exit status, or -1 when it could not be started or did not end normally.
int runToEnd(const std::vector<std::string> &arguments, const std::vector<std::string> &environment,
             const std::string &log);

// A TCP port on the loopback interface that nothing listens on: connections to it are refused at once.
int closedLoopbackPort();

} // namespace corvella::bench
