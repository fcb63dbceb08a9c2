#pragma once

#include "domain/audio/chunks/chunk_manager.h"
#include "domain/audio/chunks/chunk_session_environment.h"

#include <QString>

#include <chrono>
#include <memory>

// A session environment over a test's own folder with a clock the test moves.
struct FakeChunkClock
{
    std::chrono::milliseconds steady{1'000'000};
    qint64 wallMs = 1'767'000'000'000;
};

inline corvella::ChunkSessionEnvironment testChunkEnvironment(const QString &temporaryFolder,
                                                              std::shared_ptr<FakeChunkClock> clock,
                                                              int chunkSeconds = 180)
{
    corvella::ChunkSessionEnvironment environment;
    environment.temporaryFolder = [temporaryFolder] { return temporaryFolder; };
    environment.chunkDurationSeconds = [chunkSeconds] { return chunkSeconds; };
    environment.steadyNow = [clock] { return clock->steady; };
    environment.wallClockMs = [clock] { return clock->wallMs; };
    return environment;
}

// Waits for every transcription of the manager and then sets *done; the wait may return at once.
inline QCoro::Task<> waitForTranscriptionsThenMark(corvella::ChunkManager *manager, bool *done)
{
    co_await manager->waitForAllTranscriptions();
    *done = true;
}
