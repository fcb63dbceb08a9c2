#pragma once

#include "domain/audio/metrics/transcription_metrics.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace corvella {

// What the run asks FFmpeg about the file it sends, and the smaller copy it may send instead. Every call may throw
// unless it says otherwise.
class ImportAudioTools
{
public:
    virtual ~ImportAudioTools() = default;

    // The loudness verdict's name; within its own time limit.
    virtual QCoro::Task<std::optional<QString>> validate(QString path) = 0;
    virtual QCoro::Task<std::optional<MeasuredAudio>> probe(QString path) = 0;
    // A smaller MP3 copy; none when it failed, was cancelled or would not pay. `progress` hears the fraction done
    // and `cancelled` is asked whether to stop: both are the caller's own.
    virtual QCoro::Task<std::optional<QString>> shrink(QString path, int kbps, double seconds,
                                                       std::function<void(double)> progress,
                                                       std::function<bool()> cancelled) = 0;
    // Stops a running FFmpeg job of the import; never throws.
    virtual void cancelFfmpeg() = 0;
    virtual void deleteFile(QString path) = 0;
};

} // namespace corvella
