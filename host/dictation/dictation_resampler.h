#pragma once

#include "host/platform/mono_resampler.h"

struct SwrContext;

namespace corvella {

// Mono 16-bit samples at the input's rate to 16 kHz, through the media libraries' resampler.
class DictationResampler final : public MonoResampler
{
public:
    static constexpr int kOutputRate = 16000;

    // Throws std::runtime_error when the converter cannot be made for the rate.
    explicit DictationResampler(int inputRate);
    ~DictationResampler() override;
    DictationResampler(const DictationResampler &) = delete;
    DictationResampler &operator=(const DictationResampler &) = delete;

    int inputRate() const override { return m_inputRate; }
    void convert(const qint16 *samples, qsizetype count, std::vector<qint16> &out) override;

private:
    int m_inputRate;
    SwrContext *m_context = nullptr;
};

} // namespace corvella
