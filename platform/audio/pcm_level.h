#pragma once

#include <QByteArrayView>

namespace corvella {

// The level given for silence (and for no samples at all): finite, so that averages and comparisons of levels
// stay numbers, and far below anything a meter shows.
inline constexpr double kSilenceFloorDbfs = -160.0;

// The peak of signed 16-bit samples in dB relative to full scale: -32768 is 0 dBFS, half scale -6.02; silence
// and an empty block give kSilenceFloorDbfs. A trailing odd byte is ignored.
double peakDbfs(QByteArrayView s16Samples);

// The peak magnitude of signed 16-bit samples (0..32768), for callers that keep the peak over several blocks.
int peakMagnitude(QByteArrayView s16Samples);

// A peak magnitude (0..32768) in dBFS, with the same floor.
double magnitudeToDbfs(int magnitude);

} // namespace corvella
