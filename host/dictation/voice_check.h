#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

// Whether a finished take is worth sending for transcription, and the clip to send: a dead microphone, room
// noise or a voice from across the room is not sent, and the stretches around the speech are silenced so that
// the transcriber hears the speaker and little else. Works on 30 ms frames of 16 kHz mono samples; no state.
namespace corvella::VoiceCheck {

enum class Verdict { speech, silentMic, noSpeech, farOnly };

// "speech", "silentMic", "noSpeech", "farOnly": the names the app is told.
QString verdictName(Verdict verdict);

inline constexpr int kSampleRate = 16000;
inline constexpr qsizetype kFrameSamples = 480;
inline constexpr double kFrameSeconds = 0.03;
// The level of a frame, and of a measure that could not be taken.
inline constexpr double kUnmeasuredDbfs = -120.0;

struct Result
{
    Verdict verdict = Verdict::silentMic;
    // The clip to send: with non-speech frames zeroed once the check got that far, else the input unchanged.
    std::vector<qint16> samples;
    double speechSeconds = 0;
    double mutedSeconds = 0;
    // The speaker's level (90th percentile of the voiced frames); kUnmeasuredDbfs when not measured.
    double speechLevel = kUnmeasuredDbfs;
    // The room's level (20th percentile of every frame).
    double noiseFloor = kUnmeasuredDbfs;
    // A classifier's confidence that the clip holds speech; this desktop has none to ask.
    std::optional<double> speechConfidence;

    // "speech 1.2 s, muted 0.4 s, voice -20 dB, room -60 dB", with ", speech 87%" when a confidence exists.
    QString summary() const;
};

// The level of each 30 ms frame in dBFS (the last frame may be shorter).
std::vector<double> frameLevels(const std::vector<qint16> &samples);
// The element at min(n - 1, trunc(p × (n - 1))) of the sorted values; kUnmeasuredDbfs for none.
double percentile(std::vector<double> values, double fraction);

// Zeroes every frame more than six frames away from a speech frame (one flag per frame), so that words keep
// their soft ends; gives how many frames were zeroed.
qsizetype muteAroundSpeech(std::vector<qint16> &samples, const std::vector<bool> &speechFrames);

Result analyze(std::vector<qint16> samples);
// The samples as a FLAC file (16 kHz, 16-bit, mono) encoded in memory by the host's audio module; nothing for
// no samples, a failure or no module.
std::optional<QByteArray> flac(const std::vector<qint16> &samples);
// The samples as a WAV file with its 44-byte header.
QByteArray wav(const std::vector<qint16> &samples);

} // namespace corvella::VoiceCheck
