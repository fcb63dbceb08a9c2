/*
 * Finds the largest absolute sample of a block and converts it to decibels, with kSilenceFloorDbfs
 * as the lowest result.
 */
#include "audio/pcm_level.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace corvella {

int peakMagnitude(QByteArrayView s16Samples)
{
    int peak = 0;
    const qsizetype count = s16Samples.size() / 2;
    const char *data = s16Samples.data();
    for (qsizetype i = 0; i < count; ++i) {
        const int sample = qFromLittleEndian<qint16>(data + 2 * i);
        // Negated as an int, because 32768 does not fit in qint16.
        peak = std::max(peak, sample < 0 ? -sample : sample);
    }
    return peak;
}

double magnitudeToDbfs(int magnitude)
{
    if (magnitude <= 0) {
        return kSilenceFloorDbfs;
    }
    // A magnitude of 3277 is about a tenth of full scale, giving about -20 dBFS.
    return std::max(kSilenceFloorDbfs, 20.0 * std::log10(double(magnitude) / 32768.0));
}

double peakDbfs(QByteArrayView s16Samples)
{
    return magnitudeToDbfs(peakMagnitude(s16Samples));
}

} // namespace corvella
