#pragma once

#include "core/network/triage_timer.h"
#include "core/services/app_config.h"
#include "domain/audio/recorder/mic_recorder.h"

#include <QString>

#include <memory>

namespace corvella {

// What the microphone recorder is made of: its recorders, the folder of its takes, the table-top setting and
// the configuration, its timers and its clock. The app's are the media backend's recorder and the private
// temporary folder; tests give recorders fed from files and fake timers.
class AudioServiceParts
{
public:
    virtual ~AudioServiceParts() = default;

    // A fresh recorder: one at construction, another after a stop that timed out.
    virtual std::unique_ptr<MicRecorder> makeRecorder() = 0;
    // The private temporary folder, where takes and meeting captures are written. May throw.
    virtual QString temporaryFolder() const = 0;
    // Whether the table-top mode is on; read as each take starts.
    virtual bool tabletopMode() const = 0;
    // The defaults unless overridden.
    virtual AppConfig appConfig() const;
    // A timer of the event loop unless overridden.
    virtual std::unique_ptr<TriageTimer> makeTimer();
    // Wall-clock milliseconds since the epoch, for the takes' names.
    virtual qint64 nowMs() const;
};

} // namespace corvella
