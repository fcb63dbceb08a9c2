/*
 * Lets a test start a coroutine without awaiting it, look at its outcome later, collect log lines
 * and stand in for the meeting capture. launch passes the task to a wrapper coroutine that fills a
 * shared Running, so a test checks done before it reads value or error. The fake capture logs its
 * calls and answers without waiting.
 */
#pragma once

#include "domain/audio/recorder/audio_service.h"
#include "logging/log.h"

#include <QCoreApplication>
#include <QStringList>

#include <QCoroTask>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

namespace corvella {

// A task started by the test and left running while the test moves fake time or the event loop.
template<typename T>
struct Running
{
    bool done = false;
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
    std::exception_ptr error;
};

template<typename T>
std::shared_ptr<Running<T>> launch(QCoro::Task<T> task)
{
    auto running = std::make_shared<Running<T>>();
    // Task and state are parameters, not captures: parameters live in the coroutine's frame, while
    // captures would die with this temporary lambda.
    [](QCoro::Task<T> task, std::shared_ptr<Running<T>> running) -> QCoro::Task<void> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(task);
                running->value = true;
            } else {
                running->value = co_await std::move(task);
            }
        } catch (...) {
            running->error = std::current_exception();
        }
        // Set last, on success and failure alike, so done means the outcome is already stored.
        running->done = true;
    }(std::move(task), running);
    return running;
}

// Collects the log lines written while it lives.
class LogCapture
{
public:
    LogCapture()
    {
        setLogSink([this](const QString &line) { lines << line; });
    }
    // The sink holds this, so it must be cleared before lines goes.
    ~LogCapture() { setLogSink({}); }
    bool contains(const QString &text) const
    {
        for (const QString &line : lines) {
            if (line.contains(text)) {
                return true;
            }
        }
        return false;
    }
    QStringList lines;
};

// A meeting capture that records what it was asked, and can answer a capture for the mix.
class FakeMeetingAudio : public MacMeetingAudio
{
public:
    QCoro::Task<void> start(QString folder) override
    {
        startedIn << folder;
        co_return;
    }
    QCoro::Task<std::optional<MeetingCapture>> stop() override
    {
        ++stops;
        // An answer is handed out once; the next stop gives nullopt unless a test sets another.
        co_return std::exchange(answer, std::nullopt);
    }
    QCoro::Task<void> pause() override
    {
        ++pauses;
        co_return;
    }
    QCoro::Task<void> resume() override
    {
        ++resumes;
        co_return;
    }
    QCoro::Task<QString> mixInto(QString micPath, MeetingCapture capture) override
    {
        mixedFrom << micPath + QStringLiteral(" + ") + capture.path;
        co_return mixedPath.isEmpty() ? micPath : mixedPath;
    }

    QStringList startedIn;
    int stops = 0;
    int pauses = 0;
    int resumes = 0;
    std::optional<MeetingCapture> answer;
    QStringList mixedFrom;
    QString mixedPath;
};

} // namespace corvella
