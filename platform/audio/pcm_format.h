#pragma once

#include <QByteArray>
#include <QMetaType>

#include <chrono>

namespace corvella {

// The layout of captured audio: signed 16-bit little-endian samples, channels interleaved.
struct PcmFormat
{
    int sampleRate = 32000;
    int channels = 1;

    int bytesPerFrame() const { return 2 * channels; }
    qint64 bytesPerSecond() const { return qint64(sampleRate) * bytesPerFrame(); }
    // Whole frames covering the duration, in bytes.
    qint64 bytesFor(std::chrono::milliseconds duration) const
    {
        return qint64(sampleRate) * duration.count() / 1000 * bytesPerFrame();
    }
    bool isValid() const { return sampleRate > 0 && channels > 0; }
    bool operator==(const PcmFormat &) const = default;
};

// One block of captured audio: whole frames in the given format.
struct PcmBlock
{
    QByteArray bytes;
    PcmFormat format;
};

} // namespace corvella

Q_DECLARE_METATYPE(corvella::PcmBlock)
