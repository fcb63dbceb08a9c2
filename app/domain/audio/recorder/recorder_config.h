#pragma once

#include "core/services/app_config.h"

#include <QString>

namespace corvella {

// How one take is recorded; built afresh for every start and restart.
struct RecorderConfig
{
    // AAC-LC in MP4.
    int bitRate = 64000;
    int sampleRate = 32000;
    int channels = 1;
    // The input processing a take asks for. The desktop input has none of these, so they are reported only.
    bool autoGainControl = true;
    bool echoCancellation = true;
    bool noiseSuppression = true;

    // Processing stays on unless the configuration asks for the unprocessed source or the room is recorded
    // from a table, where processing tuned for one close speaker would flatten distant voices.
    static RecorderConfig forTake(const AppConfig &config, bool tabletopMode)
    {
        RecorderConfig result;
        const bool processed = !config.androidAudioSourceUnprocessed && !tabletopMode;
        result.autoGainControl = processed;
        result.echoCancellation = processed;
        result.noiseSuppression = processed;
        return result;
    }

    bool operator==(const RecorderConfig &) const = default;
};

} // namespace corvella
