#pragma once

#include <QtGlobal>

#include <vector>

struct SwrContext;

namespace corvella {

// Mono 16-bit samples at the input's rate to 16 kHz, block after block. The converter keeps what it holds back
// between blocks (its filter's delay), so a take cut into blocks gives the same samples as one conversion.
class DictationResampler
{
public:
    static constexpr int kOutputRate = 16000;

    // Throws std::runtime_error when the converter cannot be made for the rate.
    explicit DictationResampler(int inputRate);
    ~DictationResampler();
    DictationResampler(const DictationResampler &) = delete;
    DictationResampler &operator=(const DictationResampler &) = delete;

    int inputRate() const { return m_inputRate; }
    // Appends the converted samples of the block to out; a block the converter refuses adds nothing.
    void convert(const qint16 *samples, qsizetype count, std::vector<qint16> &out);

private:
    int m_inputRate;
    SwrContext *m_context = nullptr;
};

} // namespace corvella
