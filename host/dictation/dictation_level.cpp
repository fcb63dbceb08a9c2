/*
 * Turns a block of samples into a loudness in dBFS, and that into a meter reading or a yes or no
 * on speech.
 */
#include "host/dictation/dictation_level.h"

#include <algorithm>
#include <cmath>

namespace corvella::dictation_level {

double firstChannelDbfs(const qint16 *interleaved, qsizetype frames, int channels)
{
    double sumOfSquares = 0;
    for (qsizetype i = 0; i < frames; ++i) {
        const float sample = float(interleaved[i * channels]) / 32768.0f;
        sumOfSquares += double(sample) * double(sample);
    }
    // Dividing by 1 for no frames avoids 0/0, and the floor of 1e-7 keeps the logarithm finite: 20
    // * -7 = -140.
    const double rms = std::sqrt(sumOfSquares / double(frames > 0 ? frames : 1));
    return 20.0 * std::log10(std::max(rms, 0.0000001));
}

float levelForDbfs(double dbfs)
{
    // For example -37.5 dBFS gives 17.5 / 35 = 0.5.
    return float(std::clamp((dbfs + 55.0) / 35.0, 0.0, 1.0));
}

float smoothedLevel(float current, float next)
{
    if (next > current)
        return next;
    return kFallNew * next + kFallKept * current;
}

bool isVoiced(double dbfs)
{
    return dbfs > kVoicedDbfs;
}

} // namespace corvella::dictation_level
