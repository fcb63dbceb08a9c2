/*
 * Turns a stream of decibel samples into a meter position, two running hints (low volume and too
 * loud) and a verdict for a microphone check. add() drives it all: it moves a clock on by one
 * sample period, smooths the level for the meter, then updates the clipping and quiet states. Time
 * is therefore counted in samples and not read from a real clock, so samples must arrive at the
 * expected pace. The meter shows the smoothed level, while the hints and the verdict judge raw
 * samples.
 */
#include "domain/audio/metering/level_monitor.h"

#include <algorithm>
#include <cmath>

namespace corvella {

namespace {

constexpr int kRecoveryMs = 1000;
constexpr int kClipWindowMs = 2000;
constexpr int kClipCount = 3;
// A silent run this long is a pause, not a quiet speaker: it restarts the watch.
constexpr int kSilentRunEndsWatchMs = 5000;
constexpr int kFaintNeededMs = 1000;
constexpr int kRecoveryLostPerFaintMs = 100;
constexpr double kSmoothing = 0.18;
constexpr int kGoodMsForMicCheck = 1000;

// The meter's zone boundaries.
constexpr double kSpeechStart = 0.3;
constexpr double kLoudStart = 0.72;

} // namespace

AudioLevelThresholds AudioLevelThresholds::forPlatform(double configuredLowVolumeDb)
{
    AudioLevelThresholds t;
    t.floorDb = -50;
    // The floor of -50 wins here, so a sample at or below -50 counts as silence and not as faint
    // speech.
    t.faintDb = std::max(-60.0, t.floorDb);
    // A NaN compares false, so it falls back like any level at or below faint.
    t.quietDb = configuredLowVolumeDb > t.faintDb ? configuredLowVolumeDb : -45;
    t.loudDb = -10;
    t.clipDb = -1;
    return t;
}

// Three straight lines joined at the zone boundaries. With the floor at -50, quiet at -45 and loud
// at -10, a level of -47.5 gives 0.15, -27.5 gives 0.51 and -5 gives 0.86.
double AudioLevelThresholds::position(double levelDb) const
{
    if (std::isnan(levelDb) || levelDb <= floorDb)
        return 0;
    if (levelDb >= 0)
        return 1;
    if (levelDb < quietDb) {
        const double span = quietDb - floorDb;
        return span > 0 ? kSpeechStart * (levelDb - floorDb) / span : kSpeechStart;
    }
    // Levels of 0 and above have already returned, so loudDb is below 0 here and the division is
    // sound.
    if (levelDb >= loudDb)
        return kLoudStart + (1 - kLoudStart) * (levelDb - loudDb) / -loudDb;
    const double span = loudDb - quietDb;
    return span > 0 ? kSpeechStart + (kLoudStart - kSpeechStart) * (levelDb - quietDb) / span : kLoudStart;
}

AudioLevelMonitor::AudioLevelMonitor(AudioLevelThresholds thresholds, int quietAfterMs)
    : m_thresholds(thresholds)
    , m_quietAfterMs(quietAfterMs)
{
}

void AudioLevelMonitor::add(double sampleDb)
{
    // Dropped before the clock moves; a single NaN would otherwise stay in the smoothed level for
    // good.
    if (std::isnan(sampleDb))
        return;
    m_clockMs += kSamplePeriodMs;
    // Only the smoothing uses the clamped value, so one very low sample cannot drag the meter far
    // below its floor.
    const double clamped = std::clamp(sampleDb, m_thresholds.floorDb, 0.0);
    // The first sample sets the level directly. Later ones move it 18% of the way: from -50, a
    // sample of -10 gives -42.8.
    m_smoothedDb = m_smoothedDb ? *m_smoothedDb + (clamped - *m_smoothedDb) * kSmoothing : clamped;
    updateClipping(sampleDb);
    updateQuiet(sampleDb);
}

void AudioLevelMonitor::updateClipping(double sampleDb)
{
    if (sampleDb >= m_thresholds.clipDb) {
        m_clipTimes.append(m_clockMs);
        m_lastClipMs = m_clockMs;
        // A running total for the microphone check, separate from the sliding window of clip
        // times.
        ++m_clipSamples;
    }
    while (!m_clipTimes.isEmpty() && m_clockMs - m_clipTimes.first() > kClipWindowMs)
        m_clipTimes.removeFirst();
    // Three clips within the window raise the hint, but it does not drop when the count falls to
    // two: it stays until more than 2000 ms have passed since the last clip.
    if (m_clipTimes.size() >= kClipCount)
        m_isTooLoud = true;
    else if (m_isTooLoud && m_clockMs - m_lastClipMs > kClipWindowMs)
        m_isTooLoud = false;
}

void AudioLevelMonitor::updateQuiet(double sampleDb)
{
    const bool good = sampleDb > m_thresholds.quietDb;
    const bool faint = !good && sampleDb > m_thresholds.faintDb;
    if (good)
        ++m_goodSamples;

    // While the hint is on, only recovery is tracked. Good samples add time and faint ones take
    // 100 ms away, but silence changes nothing, so pausing between words does not cost progress.
    if (m_isLowVolume) {
        if (good) {
            m_recoveryMs += kSamplePeriodMs;
            if (m_recoveryMs >= kRecoveryMs)
                clearQuiet();
        } else if (faint) {
            m_recoveryMs = std::max(0, m_recoveryMs - kRecoveryLostPerFaintMs);
        }
        return;
    }

    // A single good sample starts the whole watch again.
    if (good) {
        m_quietWatchMs = 0;
        m_faintMs = 0;
        m_silentRunMs = 0;
        return;
    }
    if (faint) {
        m_silentRunMs = 0;
        m_faintMs += kSamplePeriodMs;
    } else {
        // A short silence still adds to the watch below, but not to the faint time. In a long one
        // the run keeps growing, so the watch is held at zero until a sound arrives.
        m_silentRunMs += kSamplePeriodMs;
        if (m_silentRunMs >= kSilentRunEndsWatchMs) {
            m_quietWatchMs = 0;
            m_faintMs = 0;
            return;
        }
    }
    m_quietWatchMs += kSamplePeriodMs;
    // Requires a faint sample right now, so the hint never appears during silence, and enough
    // faint time, so a watch made up mostly of silence does not raise it.
    if (faint && m_quietWatchMs >= m_quietAfterMs && m_faintMs >= kFaintNeededMs) {
        m_isLowVolume = true;
        m_recoveryMs = 0;
    }
}

void AudioLevelMonitor::clearQuiet()
{
    m_isLowVolume = false;
    m_recoveryMs = 0;
    m_quietWatchMs = 0;
    m_faintMs = 0;
    m_silentRunMs = 0;
}

// Clears the hints only: the clock, the smoothed level and the totals behind micCheckVerdict()
// carry on.
void AudioLevelMonitor::resetHints()
{
    clearQuiet();
    m_clipTimes.clear();
    m_isTooLoud = false;
    m_lastClipMs = -1;
}

double AudioLevelMonitor::position() const
{
    // Before the first sample the floor is used, which puts the meter at 0.
    return m_thresholds.position(m_smoothedDb.value_or(m_thresholds.floorDb));
}

// Judges all samples since the monitor was made. Clipping is tested first, so three clipped
// samples outweigh any amount of good speech; the good time need not be in one piece.
LevelVerdict AudioLevelMonitor::micCheckVerdict() const
{
    if (m_clipSamples >= kClipCount)
        return LevelVerdict::tooLoud;
    if (m_goodSamples * kSamplePeriodMs >= kGoodMsForMicCheck)
        return LevelVerdict::good;
    return LevelVerdict::tooQuiet;
}

} // namespace corvella
