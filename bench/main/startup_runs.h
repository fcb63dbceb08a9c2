#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace corvella::bench {

// One start of a program that prints "corvella-first-frame splash_wait_ms=<ms>" once its first screen is drawn
// and then quits (the app's host with CORVELLA_BENCH_FIRST_FRAME=1, or the empty window).
struct StartupRun
{
    bool ok = false;
    // From just before the process was started to the arrival of its line, less the splash wait it reported.
    double msToFirstFrame = 0;
    double splashWaitMs = 0;
    // The most memory the process held, as the kernel reports it once the process has ended.
    double peakMiB = 0;
    // What went wrong when not ok.
    std::string failure;
};

// Starts `program` with exactly `environment` ("KEY=VALUE" entries), its standard error going to the file
// `errorLog`, and waits for its line at most `timeout`.
StartupRun startOnce(const std::string &program, const std::vector<std::string> &environment,
                     const std::string &errorLog, std::chrono::seconds timeout);

// A virtual X server (Xvfb) for the xcb runs, stopped when this goes.
class VirtualDisplay
{
public:
    // Starts Xvfb from `program`; none when it does not start.
    static std::unique_ptr<VirtualDisplay> start(const std::string &program);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;

    // The DISPLAY value, such as ":99".
    const std::string &display() const { return m_display; }

private:
    VirtualDisplay(pid_t pid, std::string display);
    pid_t m_pid;
    std::string m_display;
};

// A TCP port on the loopback interface that nothing listens on: connections to it are refused at once.
int closedLoopbackPort();

} // namespace corvella::bench
