/*
 * Reduces samples to bar values in one forward pass; a last sample without a partner forms a bar
 * alone.
 */
#include "wave_fold.h"

#include <algorithm>

namespace corvella {

QList<double> foldWaveSamples(const std::deque<double> &samples, int pushCount)
{
    QList<double> bars;
    const int count = int(samples.size());
    bars.reserve(count / 2 + 1);
    const int dropped = std::max(0, pushCount - count);
    size_t next = 0;
    // With 5 pushed and 2 kept, 3 were dropped: the first kept sample had its partner among them.
    if (dropped % 2 == 1 && count > 0)
        bars.append(std::max(0.0, samples[next++]));
    while (next < samples.size()) {
        double bar = samples[next++];
        if (next < samples.size())
            bar = std::max(bar, samples[next++]);
        bars.append(std::max(0.0, bar));
    }
    return bars;
}

} // namespace corvella
