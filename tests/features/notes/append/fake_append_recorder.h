#pragma once

// A recorder for the append sheet's tests: it moves through the recorder's states by hand, counts what it was
// asked, and can fail its start or stop.

#include "features/notes/append/append_recorder.h"

#include <stdexcept>

namespace corvella::testing {

class FakeAppendRecorder : public AppendRecorder
{
    Q_OBJECT
    Q_PROPERTY(int discards MEMBER discards)
    Q_PROPERTY(int starts MEMBER starts)
    Q_PROPERTY(int stops MEMBER stops)
public:
    RecordingState current;
    int starts = 0;
    int pauses = 0;
    int resumes = 0;
    int stops = 0;
    int discards = 0;
    bool startFails = false;
    bool stopFails = false;
    QByteArray take = QByteArray(2048, 'a');

    RecordingState state() const override { return current; }
    QCoro::Task<> start() override
    {
        ++starts;
        if (startFails)
            throw std::runtime_error("microphone permission denied");
        set(RecordingStatus::recording);
        co_return;
    }
    QCoro::Task<> pause() override
    {
        ++pauses;
        set(RecordingStatus::paused);
        co_return;
    }
    QCoro::Task<> resume() override
    {
        ++resumes;
        set(RecordingStatus::recording);
        co_return;
    }
    QCoro::Task<std::optional<QByteArray>> stopWhole() override
    {
        ++stops;
        set(RecordingStatus::idle);
        if (stopFails)
            throw std::runtime_error("the recorder stopped badly");
        co_return QByteArray(take);
    }
    QCoro::Task<> discard() override
    {
        ++discards;
        set(RecordingStatus::idle);
        co_return;
    }

    // Another recording, or time passing, as the shared recorder would report it.
    void set(RecordingStatus status, std::optional<qint64> elapsedSeconds = std::nullopt)
    {
        current.status = status;
        if (elapsedSeconds)
            current.elapsed = std::chrono::seconds(*elapsedSeconds);
        emit stateChanged();
    }
    Q_INVOKABLE void advance(int seconds)
    {
        current.elapsed += std::chrono::seconds(seconds);
        emit stateChanged();
    }
};

} // namespace corvella::testing
