#pragma once

#include <QtGlobal>

#include <vector>

namespace corvella {

// Mono 16-bit samples at one rate to another, block after block. What the converter holds back between blocks
// (its filter's delay) is kept, so a take cut into blocks gives the same samples as one conversion.
class MonoResampler
{
public:
    virtual ~MonoResampler() = default;

    virtual int inputRate() const = 0;
    // Appends the converted samples of the block to out; a block the converter refuses adds nothing.
    virtual void convert(const qint16 *samples, qsizetype count, std::vector<qint16> &out) = 0;
};

} // namespace corvella
