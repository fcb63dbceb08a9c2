#pragma once

#include <QMetaObject>
#include <QObject>

#include <coroutine>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace corvella {

// The object of the calling thread through which a coroutine that awaits a WorkerCall is resumed: one for each
// thread that awaits one, kept for the thread's life.
QObject &workerCallReceiver();

// A job given to a SerialWorker (SerialWorker::call) and awaited once by one coroutine: `co_await` gives the
// job's result, or throws its exception, on the thread that awaits it. Once the job has run, that thread gets one
// queued call, which resumes the coroutine. A QFuture awaited through a watcher costs, for each job, an object,
// its connections, a result store and a queued event for every state the future reaches, each waking the
// awaiting thread; the local cache makes thousands of small jobs, each of which its caller awaits at once, and
// a queued write should cost little beside the sync that makes it durable.
template<class T>
class WorkerCall
{
public:
    // What the job and its awaiter share.
    struct State
    {
        using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

        // Worker thread: runs the job, keeps what it gave, and resumes the coroutine if one is waiting already.
        template<class F>
        void run(F &job)
        {
            try {
                if constexpr (std::is_void_v<T>) {
                    job();
                    value.emplace();
                } else {
                    value.emplace(job());
                }
            } catch (...) {
                error = std::current_exception();
            }
            std::coroutine_handle<> waiting;
            QObject *receiver = nullptr;
            {
                std::lock_guard lock(mutex);
                done = true;
                waiting = awaiting;
                receiver = awaitingReceiver;
            }
            if (waiting)
                QMetaObject::invokeMethod(receiver, [waiting] { waiting.resume(); }, Qt::QueuedConnection);
        }

        std::mutex mutex;
        bool done = false;
        std::coroutine_handle<> awaiting;
        QObject *awaitingReceiver = nullptr;
        // Written by the job before `done`, read by the awaiter after it: the mutex orders the two.
        std::optional<Stored> value;
        std::exception_ptr error;
    };

    WorkerCall()
        : m_state(std::make_shared<State>())
    {
    }

    const std::shared_ptr<State> &state() const { return m_state; }

    bool await_ready() const
    {
        std::lock_guard lock(m_state->mutex);
        return m_state->done;
    }

    // False (go on at once) when the job ended between await_ready and here.
    bool await_suspend(std::coroutine_handle<> awaiting)
    {
        QObject &receiver = workerCallReceiver();
        std::lock_guard lock(m_state->mutex);
        if (m_state->done)
            return false;
        m_state->awaiting = awaiting;
        m_state->awaitingReceiver = &receiver;
        return true;
    }

    T await_resume()
    {
        if (m_state->error)
            std::rethrow_exception(m_state->error);
        if constexpr (!std::is_void_v<T>)
            return std::move(*m_state->value);
    }

private:
    std::shared_ptr<State> m_state;
};

} // namespace corvella
