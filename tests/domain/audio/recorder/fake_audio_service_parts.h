#pragma once

#include "domain/audio/recorder/audio_service_parts.h"

#include <functional>
#include <memory>
#include <stdexcept>

namespace corvella::test {

// The recorder's parts as a test gives them: the recorders it makes, the folder of its takes and, where given,
// the table-top setting, the configuration, the timers and the clock; the app's defaults for the rest.
class FakeAudioServiceParts : public AudioServiceParts
{
public:
    std::function<std::unique_ptr<MicRecorder>()> recorders;
    std::function<QString()> folder;
    // Off unless given.
    std::function<bool()> tabletop;
    std::function<AppConfig()> config;
    std::function<std::unique_ptr<TriageTimer>()> timers;
    std::function<qint64()> clock;

    std::unique_ptr<MicRecorder> makeRecorder() override
    {
        if (!recorders)
            throw std::logic_error("the test gave no recorders");
        return recorders();
    }
    QString temporaryFolder() const override { return folder ? folder() : QString(); }
    bool tabletopMode() const override { return tabletop && tabletop(); }
    AppConfig appConfig() const override { return config ? config() : AudioServiceParts::appConfig(); }
    std::unique_ptr<TriageTimer> makeTimer() override { return timers ? timers() : AudioServiceParts::makeTimer(); }
    qint64 nowMs() const override { return clock ? clock() : AudioServiceParts::nowMs(); }
};

} // namespace corvella::test
