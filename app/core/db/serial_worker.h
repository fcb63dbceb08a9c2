#pragma once

#include "core/db/worker_call.h"

#include <QFuture>
#include <QPromise>

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>

namespace corvella {

// Runs jobs one at a time, in the order they were given, on one thread of its own, so that disk work never
// holds up the event loop and work on one resource (a database connection, a folder) never overlaps.
// A job's result or exception is delivered through the returned future (co_await it from a coroutine).
// Destroying the worker runs every job already given, then stops the thread.
class SerialWorker
{
public:
    SerialWorker();
    ~SerialWorker();
    SerialWorker(const SerialWorker &) = delete;
    SerialWorker &operator=(const SerialWorker &) = delete;

    template<class F>
    auto run(F job) -> QFuture<std::invoke_result_t<F>>
    {
        using T = std::invoke_result_t<F>;
        auto promise = std::make_shared<QPromise<T>>();
        QFuture<T> future = promise->future();
        promise->start();
        post([promise, job = std::move(job)]() mutable {
            try {
                if constexpr (std::is_void_v<T>) {
                    job();
                } else {
                    promise->addResult(job());
                }
            } catch (...) {
                promise->setException(std::current_exception());
            }
            promise->finish();
        });
        return future;
    }

    // The same job for one coroutine that awaits it once, without a future (see WorkerCall): the many small
    // jobs of a database, each awaited as soon as it is given.
    template<class F>
    auto call(F job) -> WorkerCall<std::invoke_result_t<F>>
    {
        WorkerCall<std::invoke_result_t<F>> pending;
        post([state = pending.state(), job = std::move(job)]() mutable { state->run(job); });
        return pending;
    }

private:
    void post(std::function<void()> job);
    void loop();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace corvella
