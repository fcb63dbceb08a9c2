#pragma once

// A microphone for controller tests: it hands over what the test scripted as soon as it starts (or refuses
// to start).

#include "audio/audio_capture.h"
#include "dictation_samples.h"

#include <QTimer>

namespace corvella::test {

// A microphone that hands over what the test scripted as soon as it starts (or refuses to start).
class ScriptedMicrophone final : public AudioCapture
{
public:
    ScriptedMicrophone(std::vector<qint16> samples, bool fails) : m_samples(std::move(samples)), m_fails(fails) { }
    void start() override
    {
        if (m_fails)
            throw AudioCaptureError(AudioCaptureError::Kind::NoInputDevice, "no input");
        QTimer::singleShot(0, this, [this] { Q_EMIT blockCaptured(blockOf(m_samples, format())); });
    }
    void suspend() override { }
    void resume() override { }
    void stop() override { }
    PcmFormat format() const override { return {16000, 1}; }

private:
    std::vector<qint16> m_samples;
    bool m_fails;
};

// Two seconds, cut to whole blocks: a quiet room, then a voice well above it.
inline std::vector<qint16> speechLike()
{
    std::vector<qint16> samples(683 * 20, 0);
    const std::vector<qint16> voice = sine(683 * 27, 16000, 300, 1, 12000);
    samples.insert(samples.end(), voice.begin(), voice.end());
    return samples;
}

} // namespace corvella::test
