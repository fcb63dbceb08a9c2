#pragma once

#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace corvella {

class FfmpegRunner;
class ProviderScope;

// What a chunk session needs from around it. Unset members take the standard ones (see completed()).
struct ChunkSessionEnvironment
{
    // The app's private temporary folder; may throw when that folder is not safe to use.
    std::function<QString()> temporaryFolder;
    // The configured length of a part in seconds ("chunk_duration_seconds").
    std::function<int()> chunkDurationSeconds;
    // A clock that only moves forward, for the timing of the part being recorded.
    std::function<std::chrono::milliseconds()> steadyNow;
    // Wall-clock milliseconds since the epoch, which name a session.
    std::function<qint64()> wallClockMs;
    // Probes what a take left behind when the app died.
    std::shared_ptr<const FfmpegRunner> ffmpeg;
    // Runs on the disk thread between writing a new metadata file and renaming it into place.
    std::function<void()> beforeMetadataReplaced;

    // A copy with every unset member filled: AppFolders' standard temporary folder, 180 s parts, the steady and
    // system clocks, FFmpeg from the search path.
    ChunkSessionEnvironment completed() const;
};

// The app's environment: the standard folders and the part length of the remote configuration.
ChunkSessionEnvironment appChunkSessionEnvironment(ProviderScope &scope);

} // namespace corvella
