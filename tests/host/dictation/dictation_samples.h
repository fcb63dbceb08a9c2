#pragma once

// Test audio made from numbers: square waves of a chosen level, silence, seeded noise, and PCM blocks of them.

#include "audio/pcm_format.h"

#include <QtEndian>

#include <cmath>
#include <random>
#include <vector>

namespace corvella::test {

// The amplitude of a square wave whose RMS is the given level.
inline qint16 amplitudeForDbfs(double dbfs)
{
    return qint16(std::lround(32768.0 * std::pow(10.0, dbfs / 20.0)));
}

// A square wave (+a, -a, ...) of count samples: its RMS in every frame is the amplitude's.
inline std::vector<qint16> square(qsizetype count, qint16 amplitude)
{
    std::vector<qint16> samples(static_cast<std::size_t>(count));
    for (qsizetype i = 0; i < count; ++i)
        samples[std::size_t(i)] = i % 2 == 0 ? amplitude : qint16(-amplitude);
    return samples;
}

// White noise with a fixed seed, about the given RMS level.
inline std::vector<qint16> noise(qsizetype count, double dbfs, unsigned seed = 7)
{
    std::mt19937 generator(seed);
    std::normal_distribution<double> gauss(0.0, 32768.0 * std::pow(10.0, dbfs / 20.0));
    std::vector<qint16> samples(static_cast<std::size_t>(count));
    for (auto &sample : samples)
        sample = qint16(std::clamp(std::lround(gauss(generator)), -32768L, 32767L));
    return samples;
}

// A sine of the given frequency at the rate, interleaved over channels (the others silent).
inline std::vector<qint16> sine(qsizetype frames, int rate, double hz, int channels = 1, double amplitude = 16000)
{
    std::vector<qint16> samples(std::size_t(frames * channels), 0);
    for (qsizetype i = 0; i < frames; ++i)
        samples[std::size_t(i * channels)] = qint16(std::lround(amplitude * std::sin(2 * M_PI * hz * double(i) / rate)));
    return samples;
}

inline PcmBlock blockOf(const std::vector<qint16> &samples, PcmFormat format)
{
    QByteArray bytes(qsizetype(samples.size()) * 2, Qt::Uninitialized);
    for (std::size_t i = 0; i < samples.size(); ++i)
        qToLittleEndian(samples[i], bytes.data() + 2 * i);
    return PcmBlock{bytes, format};
}

} // namespace corvella::test
