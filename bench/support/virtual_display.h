#pragma once

#include <memory>
#include <string>
#include <sys/types.h>

namespace corvella::bench {

// A virtual X server (Xvfb) for the benchmarks' runs under xcb, stopped when this goes.
class VirtualDisplay
{
public:
    // Starts Xvfb from `program`; none when it does not start, and why in `failure` where one is given.
    static std::unique_ptr<VirtualDisplay> start(const std::string &program, std::string *failure = nullptr);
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

} // namespace corvella::bench
