#pragma once

#include "core/state/latch.h"
#include "core/state/serial_steps.h"

#include <QCoroSignal>
#include <QCoroTask>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace corvella {

// Runs one job at a time with one task. A job submitted while another runs waits; a later submission made
// before it starts replaces it, so only the newest waits. Every caller whose job was replaced shares the
// outcome of the run that covered it (its failure too), so a failed run never reads as success to anyone it
// stood in for. A failing run never stops the next.
template<typename Job>
class LatestOnlyQueue
{
public:
    using Task = std::function<QCoro::Task<>(Job)>;

    explicit LatestOnlyQueue(Task task)
        : m_task(std::move(task))
    {
    }

    QCoro::Task<> run(Job job)
    {
        m_pending = std::move(job);
        std::shared_ptr<Outcome> mine = m_waiting;
        if (!mine) {
            mine = std::make_shared<Outcome>();
            m_waiting = mine;
            auto step = m_steps.run([this]() { return runPending(); });
            co_await std::move(step);
        } else if (!mine->done.isOpen()) {
            co_await qCoro(&mine->done, &Latch::opened);
        }
        if (mine->failure)
            std::rethrow_exception(mine->failure);
    }

private:
    struct Outcome
    {
        Latch done;
        std::exception_ptr failure;
    };

    // Takes the newest job at the moment the run starts; later submissions wait for a run of their own.
    QCoro::Task<> runPending()
    {
        const std::shared_ptr<Outcome> outcome = std::move(m_waiting);
        m_waiting.reset();
        std::optional<Job> job = std::move(m_pending);
        m_pending.reset();
        if (job) {
            try {
                QCoro::Task<> running = m_task(std::move(*job));
                co_await std::move(running);
            } catch (...) {
                outcome->failure = std::current_exception();
            }
        }
        outcome->done.open();
    }

    Task m_task;
    SerialSteps m_steps;
    std::optional<Job> m_pending;
    std::shared_ptr<Outcome> m_waiting;
};

} // namespace corvella
