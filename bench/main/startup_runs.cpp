/*
 * Starts programs with posix_spawn, each with a given environment and its error output sent to a
 * log, and measures or supervises them. startOnce times one program from its spawn to its
 * first-frame line on a pipe, then reaps it and fills a StartupRun. PrivateKeyring keeps a script
 * running behind an open pipe for as long as the object lives, and runToEnd simply waits for a
 * program's exit code. Deadlines are points on a steady clock, which changes to the system time
 * cannot move. closedLoopbackPort supplies the address that the measured programs' requests are
 * refused at.
 */
#include "startup_runs.h"

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>

extern char **environ;

namespace corvella::bench {

namespace {

using Clock = std::chrono::steady_clock;

// Ends right after the equals sign, so the number starts at the prefix's length and strtod stops
// at the space before the next field. The two fields below are searched for anywhere in the line,
// as a program may leave them out.
constexpr const char *kLinePrefix = "corvella-first-frame splash_wait_ms=";
constexpr const char *kPeakField = " peak_rss_kib=";
constexpr const char *kPagesField = " pages_ms=";

double millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Cut down to whole milliseconds and never below 0, since poll takes a negative timeout as "wait
// forever": 2.7 ms left gives 2, a deadline already passed gives 0, which still picks up data that
// is waiting.
int remainingMs(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? int(left) : 0;
}

// Reads from fd into `buffer` until a whole line starting with the prefix arrives, the stream ends or the
// deadline passes; the time of that line's arrival, or none.
bool readReportLine(int fd, std::string &buffer, Clock::time_point deadline, Clock::time_point &arrived,
                    std::string &line)
{
    char chunk[4096];
    for (;;) {
        // Looks at complete lines only; a half-received one stays in the buffer until a later read
        // brings its end. Other output is skipped: with "abc" and then the report line, the first
        // candidate fails the prefix test and the second is returned.
        for (size_t start = 0, end; (end = buffer.find('\n', start)) != std::string::npos; start = end + 1) {
            const std::string candidate = buffer.substr(start, end - start);
            if (candidate.rfind(kLinePrefix, 0) == 0) {
                line = candidate;
                return true;
            }
        }
        pollfd poller{fd, POLLIN, 0};
        const int ready = poll(&poller, 1, remainingMs(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        // Taken straight after the read, before the text is searched, so that parsing does not
        // count towards the start-up time.
        arrived = Clock::now();
        buffer.append(chunk, size_t(got));
    }
}

// One line from fd, without its end, read byte by byte (nothing after it is taken) until the deadline;
// none when the line did not end in time or the stream ended first.
std::optional<std::string> readOneLine(int fd, Clock::time_point deadline)
{
    std::string line;
    char c = 0;
    for (;;) {
        pollfd poller{fd, POLLIN, 0};
        if (poll(&poller, 1, remainingMs(deadline)) <= 0 || read(fd, &c, 1) != 1)
            return std::nullopt;
        if (c == '\n')
            return line;
        line += c;
    }
}

// The result borrows the strings' own memory and ends with the null that argv and envp need. The
// vector passed in must outlive it, unchanged, until the spawn has returned.
std::vector<char *> pointersTo(const std::vector<std::string> &strings)
{
    std::vector<char *> pointers;
    for (const std::string &text : strings)
        pointers.push_back(const_cast<char *>(text.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// Must agree with the unit of the reported line, which is in KiB on every platform: 204800 KiB
// gives 200 MiB.
double peakMiBOf(const rusage &usage)
{
#ifdef __APPLE__
    return double(usage.ru_maxrss) / (1024.0 * 1024.0); // bytes
#else
    return double(usage.ru_maxrss) / 1024.0; // KiB
#endif
}

} // namespace

StartupRun startOnce(const std::vector<std::string> &command, const std::vector<std::string> &environment,
                     const std::string &errorLog, std::chrono::seconds timeout)
{
    StartupRun run;
    int out[2];
    if (pipe(out) != 0) {
        run.failure = "no pipe";
        return run;
    }
    fcntl(out[0], F_SETFD, FD_CLOEXEC);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The log is truncated at every start, so it holds the output of the latest one only.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    std::vector<char *> argv = pointersTo(command);
    std::vector<char *> envp = pointersTo(environment);

    pid_t pid = 0;
    // Read after the arguments and file actions are ready, so that only the spawn itself and the
    // program are timed.
    const Clock::time_point started = Clock::now();
    // The p variant looks a bare name up in PATH, so a command prefix can be given without its
    // folder.
    const int spawned = posix_spawnp(&pid, command.front().c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go, or the stream would not end when the program
    // does and a program that died early would be waited for until the deadline.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        run.failure = "could not start " + command.front();
        return run;
    }

    std::string buffer;
    std::string line;
    Clock::time_point arrived;
    const bool reported = readReportLine(out[0], buffer, started + timeout, arrived, line);
    double reportedPeakMiB = 0;
    if (reported) {
        run.splashWaitMs = std::strtod(line.c_str() + std::char_traits<char>::length(kLinePrefix), nullptr);
        const std::size_t peakField = line.find(kPeakField);
        if (peakField != std::string::npos)
            reportedPeakMiB =
                std::strtod(line.c_str() + peakField + std::char_traits<char>::length(kPeakField), nullptr) / 1024.0;
        const std::size_t pagesField = line.find(kPagesField);
        if (pagesField != std::string::npos)
            run.pagesMs = std::strtod(line.c_str() + pagesField + std::char_traits<char>::length(kPagesField), nullptr);
        // A line that arrives 900 ms after the start with splash_wait_ms=350 counts as 550 ms.
        run.msToFirstFrame = millisecondsBetween(started, arrived) - run.splashWaitMs;
    } else {
        kill(pid, SIGKILL);
    }
    // The program quits by itself after its line; one that hangs on the way out is stopped.
    const Clock::time_point exitDeadline = Clock::now() + std::chrono::seconds(20);
    int status = 0;
    rusage usage{};
    for (;;) {
        // Reaps the program and takes its resource usage in one call; 0 means it is still running.
        // Until this succeeds the pid cannot be reused, so the kill below, even when repeated,
        // reaches this process only.
        const pid_t ended = wait4(pid, &status, WNOHANG, &usage);
        if (ended == pid)
            break;
        if (ended < 0 && errno != EINTR) {
            run.failure = "lost the process";
            close(out[0]);
            return run;
        }
        if (Clock::now() > exitDeadline)
            kill(pid, SIGKILL);
        // Drains what it still writes, so it never blocks on a full pipe.
        pollfd poller{out[0], POLLIN, 0};
        // The poll is also the loop's pause of up to 10 ms. Once the stream has ended it returns
        // at once, and the sleep below keeps the loop from spinning.
        if (poll(&poller, 1, 10) > 0) {
            char chunk[4096];
            if (read(out[0], chunk, sizeof chunk) <= 0)
                usleep(10'000);
        }
    }
    close(out[0]);
    // The program's own figure stops at its first frame, while the kernel's covers its whole life,
    // so the latter is only the fallback.
    run.peakMiB = reportedPeakMiB > 0 ? reportedPeakMiB : peakMiBOf(usage);
    if (!reported)
        run.failure = "no first-frame line within " + std::to_string(timeout.count()) + " s";
    else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        run.failure = "ended with status " + std::to_string(status) + " after its first frame";
    else
        run.ok = true;
    return run;
}

std::unique_ptr<PrivateKeyring> PrivateKeyring::start(const std::string &script,
                                                      const std::vector<std::string> &environment,
                                                      const std::string &errorLog)
{
    int input[2];
    int output[2];
    if (pipe(input) != 0)
        return nullptr;
    if (pipe(output) != 0) {
        close(input[0]);
        close(input[1]);
        return nullptr;
    }
    // Without this flag the script, and every program started while the keyring lives, would
    // inherit the write end, and cat would never see its input close.
    fcntl(input[1], F_SETFD, FD_CLOEXEC);
    fcntl(output[0], F_SETFD, FD_CLOEXEC);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addclose(&actions, input[0]);
    posix_spawn_file_actions_addclose(&actions, output[1]);
    // The standing command says where the bus is, then waits for its input to close.
    const std::vector<std::string> arguments{
        script, "--private", "sh", "-c", "printf '%s\\n' \"$DBUS_SESSION_BUS_ADDRESS\"; exec cat >/dev/null"};
    std::vector<char *> argv = pointersTo(arguments);
    std::vector<char *> envp = pointersTo(environment);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, script.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    close(output[1]);
    if (spawned != 0) {
        close(input[1]);
        close(output[0]);
        return nullptr;
    }
    const std::optional<std::string> address = readOneLine(output[0], Clock::now() + std::chrono::seconds(30));
    close(output[0]);
    // Built even when no address came, as its destructor is what closes the pipe and reaps the
    // script.
    auto keyring = std::unique_ptr<PrivateKeyring>(new PrivateKeyring(pid, input[1], address.value_or("")));
    if (keyring->m_busAddress.empty())
        return nullptr; // the holder above stops the script
    return keyring;
}

PrivateKeyring::PrivateKeyring(pid_t pid, int standingInput, std::string busAddress)
    : m_pid(pid)
    , m_standingInput(standingInput)
    , m_busAddress(std::move(busAddress))
{
}

PrivateKeyring::~PrivateKeyring()
{
    // Has to come before the wait: the end of input is what lets cat, and with it the script,
    // finish.
    close(m_standingInput);
    // The script stops its bus and keyring daemon on its way out; one that lingers is stopped.
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
    while (waitpid(m_pid, nullptr, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
            return;
        }
        usleep(20'000);
    }
}

// Gives the exit code, or -1 when the program could not be started, could not be waited for or was
// ended by a signal. There is no time limit.
int runToEnd(const std::vector<std::string> &arguments, const std::vector<std::string> &environment,
             const std::string &log)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Comes after standard output is opened, so that both streams share one file position and do
    // not overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::vector<char *> argv = pointersTo(arguments);
    std::vector<char *> envp = pointersTo(environment);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, arguments.front().c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int closedLoopbackPort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 9; // the discard port, closed on almost every machine
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port, which getsockname then reads back.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    int port = 9;
    if (bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
        && getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    // Bound but never listening, then closed: the port stays free and refuses connections.
    close(fd);
    return port;
}

} // namespace corvella::bench
