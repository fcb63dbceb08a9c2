/*
 * Starts an X server as a child process and learns its display number through a pipe. The start
 * succeeds only once a whole line has arrived; until then each failure path closes the pipe and,
 * if a child exists, ends and reaps it. Afterwards the returned object owns the process and stops
 * it on destruction.
 */
#include "virtual_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <vector>

extern char **environ;

namespace corvella::bench {

namespace {

// One line from the descriptor, without its line break; none when nothing came before the deadline.
std::optional<std::string> readLine(int fd, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string line;
    while (true) {
        // The time left is worked out anew for each byte, so the timeout bounds the whole line and
        // slow output cannot stretch it. A line cut off by the deadline is dropped.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd ready{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, int(left.count())) <= 0)
            return std::nullopt;
        char c = 0;
        // Reads 0 when the writing end has closed, so a child that exits early ends the wait at
        // once.
        if (read(fd, &c, 1) != 1)
            return std::nullopt;
        if (c == '\n')
            return line;
        line += c;
    }
}

void tell(std::string *failure, std::string why)
{
    if (failure)
        *failure = std::move(why);
}

} // namespace

std::unique_ptr<VirtualDisplay> VirtualDisplay::start(const std::string &program, std::string *failure)
{
    int ready[2];
    if (pipe(ready) != 0) {
        tell(failure, std::strerror(errno));
        return nullptr;
    }
    // Only the reading end closes on exec; the child must inherit the writing end under the number
    // passed to it.
    fcntl(ready[0], F_SETFD, FD_CLOEXEC);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // Xvfb picks a free display itself and writes its number to the descriptor it is given.
    const std::string readyFd = std::to_string(ready[1]);
    std::vector<std::string> arguments{program, "-displayfd", readyFd, "-screen", "0", "1920x1200x24", "-nolisten",
                                       "tcp"};
    // These pointers lead into the strings of the arguments vector, which must stay unchanged
    // until the spawn has returned.
    std::vector<char *> argv;
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The child now holds its own copy. Were this one left open, the child's exit would not close
    // the pipe, and readLine would wait out the full 20 seconds.
    close(ready[1]);
    if (spawned != 0) {
        close(ready[0]);
        // posix_spawn returns its error number, so the message comes from that value and not from
        // errno.
        tell(failure, std::strerror(spawned));
        return nullptr;
    }
    const std::optional<std::string> number = readLine(ready[0], std::chrono::seconds(20));
    close(ready[0]);
    if (!number || number->empty()) {
        // One that ended by itself is not ended by this signal.
        kill(pid, SIGTERM);
        int status = 0;
        // Reaps the child and tells the two cases apart: death by SIGTERM means it was still
        // running when the wait ended, another status that it had already gone.
        waitpid(pid, &status, 0);
        tell(failure, WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM ? "it named no display within 20 s"
                                                                         : "it ended without naming a display");
        return nullptr;
    }
    // A line reading 99 becomes the display ":99".
    return std::unique_ptr<VirtualDisplay>(new VirtualDisplay(pid, ":" + *number));
}

VirtualDisplay::VirtualDisplay(pid_t pid, std::string display)
    : m_pid(pid)
    , m_display(std::move(display))
{
}

VirtualDisplay::~VirtualDisplay()
{
    // Waiting after the signal leaves no zombie, but blocks until the server has exited.
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
}

} // namespace corvella::bench
