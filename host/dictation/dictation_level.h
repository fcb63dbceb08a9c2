#pragma once

#include <QtGlobal>

namespace corvella::dictation_level {

// Below this a block is room noise, not someone speaking.
inline constexpr double kVoicedDbfs = -42.0;
// How much of a falling level one block lets through; a rising level is taken at once.
inline constexpr float kFallNew = 0.18f;
inline constexpr float kFallKept = 0.82f;

// The RMS of the first channel of interleaved 16-bit frames, scaled to -1..1, in dBFS: -140 for silence and
// for no frames.
double firstChannelDbfs(const qint16 *interleaved, qsizetype frames, int channels);
// The meter's reading of a block: -55 dBFS and below read 0, -20 dBFS and above 1.
float levelForDbfs(double dbfs);
// The meter after one more block: up at once, down slowly so that it does not flicker between words.
float smoothedLevel(float current, float next);
bool isVoiced(double dbfs);

} // namespace corvella::dictation_level
