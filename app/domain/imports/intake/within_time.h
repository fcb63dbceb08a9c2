#pragma once

#include "coro/next_emission.h"

#include <QObject>
#include <QPointer>

#include <QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

namespace corvella {

// Tells a waiting coroutine that the work it waits for has ended.
class WorkEnded : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void ended();
};

// The task's answer when it gives one within the time, else none; a task that throws counts as no answer.
// A task that runs over goes on by itself and its answer is dropped.
template<class T>
QCoro::Task<std::optional<T>> answerWithin(QCoro::Task<std::optional<T>> task, std::chrono::milliseconds limit)
{
    struct Shared
    {
        std::optional<T> answer;
        bool done = false;
    };
    auto shared = std::make_shared<Shared>();
    auto signal = std::make_unique<WorkEnded>();
    QPointer<WorkEnded> ended(signal.get());
    auto runner = [](QCoro::Task<std::optional<T>> work, std::shared_ptr<Shared> into,
                     QPointer<WorkEnded> tell) -> QCoro::Task<void> {
        try {
            into->answer = co_await std::move(work);
        } catch (...) {
            into->answer.reset();
        }
        into->done = true;
        if (tell)
            emit tell->ended();
    };
    runner(std::move(task), shared, ended);
    if (!shared->done) {
        auto waiting = nextEmission(signal.get(), &WorkEnded::ended, limit);
        co_await waiting;
    }
    if (!shared->done)
        co_return std::nullopt;
    co_return shared->answer;
}

} // namespace corvella
