#pragma once

#include <QThreadPool>

#include <atomic>
#include <functional>

namespace corvella::backend {

// The bounds of the workers that run the stand-in's programs (FFmpeg and the recogniser, the text reader, the
// document readers), each with a command-line option.
struct ChildProcessLimits {
    // Threads that run work at once; each keeps what it loaded (a speech decoder) for the next work.
    int workers = 2;
    // Works that may wait for a thread; a request beyond them is answered 503 at once.
    int queue = 8;
    // What a refused request is told to wait, in seconds ("Retry-After").
    int retryAfterSeconds = 5;
};

// The one pool of worker threads for the server's functions that start child processes. Every one of them
// goes through here, so that a burst of requests waits in a bounded queue instead of starting a thread and a
// program each, and a full queue is answered at once rather than left to time out.
class ChildProcessPool
{
public:
    explicit ChildProcessPool(ChildProcessLimits limits = {});
    ~ChildProcessPool();
    ChildProcessPool(const ChildProcessPool &) = delete;
    ChildProcessPool &operator=(const ChildProcessPool &) = delete;

    const ChildProcessLimits &limits() const { return m_limits; }

    // Whether tryStart would take another work now.
    bool hasRoom() const;
    // Queues the work; false, and the work never runs, when the queue is full.
    bool tryStart(std::function<void()> work);
    // Queues work that was promised already (a job whose row exists, one run again after a stop), full queue
    // or not.
    void start(std::function<void()> work);
    // Waits until every queued and running work has ended.
    void waitForDone();

private:
    void run(std::function<void()> work);

    ChildProcessLimits m_limits;
    QThreadPool m_threads;
    // Queued and running works.
    std::atomic_int m_inFlight{0};
};

} // namespace corvella::backend
