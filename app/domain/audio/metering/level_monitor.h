#pragma once

#include <QList>

#include <optional>

namespace corvella {

// The level zones of a take, in dBFS. Immutable.
struct AudioLevelThresholds
{
    // Bottom of the meter; the smoothed level never goes below it.
    double floorDb = -50;
    // Above it (and not above quietDb) a sample is faint; at or below it, silent.
    double faintDb = -50;
    // Above it a sample is good speech.
    double quietDb = -45;
    // Start of the meter's top zone.
    double loudDb = -10;
    // A raw sample at or above it counts as clipping.
    double clipDb = -1;

    // The thresholds for the configured low-volume level (audio_low_volume_warning_db). The configured level
    // becomes quietDb only when it lies above faintDb; anything else, not-a-number included, gives -45.
    static AudioLevelThresholds forPlatform(double configuredLowVolumeDb);

    // Where a level sits on the meter, 0..1: 0-0.3 below speech, 0.3-0.72 speech, 0.72-1 loud.
    double position(double levelDb) const;
};

// The result of a microphone check.
enum class LevelVerdict { tooQuiet, good, tooLoud };

// Turns a take's microphone levels (one dBFS sample every 50 ms) into a smoothed meter level, a too-loud hint
// and a low-volume hint. Pure computation: the caller feeds one sample per 50 ms and reads the results after
// each; the clock is the count of accepted samples.
class AudioLevelMonitor
{
public:
    static constexpr int kSamplePeriodMs = 50;
    static constexpr int kDefaultQuietAfterMs = 7000;

    explicit AudioLevelMonitor(AudioLevelThresholds thresholds, int quietAfterMs = kDefaultQuietAfterMs);

    // One sample in dBFS. A sample that is not a number is ignored entirely.
    void add(double sampleDb);
    // Clears both hints (the app went to the background); the clock, the smoothed level and the counts stay.
    void resetHints();

    const AudioLevelThresholds &thresholds() const { return m_thresholds; }
    int quietAfterMs() const { return m_quietAfterMs; }
    std::optional<double> smoothedDb() const { return m_smoothedDb; }
    // The meter position of the smoothed level, or of the floor before any sample.
    double position() const;
    bool isLowVolume() const { return m_isLowVolume; }
    bool isTooLoud() const { return m_isTooLoud; }
    LevelVerdict micCheckVerdict() const;

private:
    void updateClipping(double sampleDb);
    void updateQuiet(double sampleDb);
    void clearQuiet();

    AudioLevelThresholds m_thresholds;
    int m_quietAfterMs;
    std::optional<double> m_smoothedDb;
    int m_clockMs = 0;
    // Time faint or silent since the last good sample, the faint part of it, and the current silent run.
    int m_quietWatchMs = 0;
    int m_faintMs = 0;
    int m_silentRunMs = 0;
    // Good time gathered while the low-volume hint is on.
    int m_recoveryMs = 0;
    bool m_isLowVolume = false;
    // Clock times of recent clipping samples, oldest first.
    QList<int> m_clipTimes;
    bool m_isTooLoud = false;
    int m_lastClipMs = -1;
    int m_goodSamples = 0;
    int m_clipSamples = 0;
};

} // namespace corvella
