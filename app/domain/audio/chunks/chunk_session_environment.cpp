/*
 * Supplies the folder, clocks, part length and FFmpeg runner a session works with. completed()
 * fills only what is unset, so a caller can replace single members and keep the rest;
 * beforeMetadataReplaced stays empty when unset.
 */
#include "domain/audio/chunks/chunk_session_environment.h"

#include "app_folders/app_folders.h"
#include "core/services/app_config_service.h"
#include "ffmpeg/ffmpeg_runner.h"

#include <QDateTime>
#include <QPointer>

namespace corvella {

ChunkSessionEnvironment ChunkSessionEnvironment::completed() const
{
    ChunkSessionEnvironment environment = *this;
    if (!environment.temporaryFolder) {
        environment.temporaryFolder = [] { return AppFolders::standard().temporaryFolder(); };
    }
    if (!environment.chunkDurationSeconds) {
        environment.chunkDurationSeconds = [] { return AppConfig().chunkDurationSeconds; };
    }
    if (!environment.steadyNow) {
        environment.steadyNow = [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now().time_since_epoch());
        };
    }
    if (!environment.wallClockMs) {
        environment.wallClockMs = [] { return QDateTime::currentMSecsSinceEpoch(); };
    }
    if (!environment.ffmpeg) {
        environment.ffmpeg = std::make_shared<FfmpegRunner>();
    }
    return environment;
}

ChunkSessionEnvironment appChunkSessionEnvironment(ProviderScope &scope)
{
    ChunkSessionEnvironment environment;
    // The length is looked up at each call, so a changed configuration also applies to the part
    // being recorded. The QPointer turns null when the service is destroyed, and the built-in
    // default serves from then on.
    QPointer<AppConfigService> config = &scope.read(appConfigServiceProvider);
    environment.chunkDurationSeconds = [config] {
        return config ? config->current().chunkDurationSeconds : AppConfig().chunkDurationSeconds;
    };
    return environment.completed();
}

} // namespace corvella
