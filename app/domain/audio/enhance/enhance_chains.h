#pragma once

#include "core/services/app_config.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace corvella {

// The switches of the diagnostics playground: which clean-up filters an enhancement runs. Immutable; a change
// is a copy (copyWith).
struct EnhanceConfigOverride
{
    bool silenceTrimEnds = false;
    bool silenceCollapseMidPauses = false;
    bool highpassEnabled = false;
    bool compressorEnabled = false;
    bool loudnormEnabled = false;
    // Integrated loudness target, LUFS.
    double loudnormI = -16.0;
    // True peak ceiling, dBTP.
    double loudnormTP = -1.5;
    bool afftdnEnabled = false;
    bool atempoEnabled = false;
    double atempoFactor = 1.0;
    bool resample16kEnabled = false;

    // What copyWith changes; a field left empty keeps its value.
    struct Changes
    {
        std::optional<bool> silenceTrimEnds;
        std::optional<bool> silenceCollapseMidPauses;
        std::optional<bool> highpassEnabled;
        std::optional<bool> compressorEnabled;
        std::optional<bool> loudnormEnabled;
        std::optional<double> loudnormI;
        std::optional<double> loudnormTP;
        std::optional<bool> afftdnEnabled;
        std::optional<bool> atempoEnabled;
        std::optional<double> atempoFactor;
        std::optional<bool> resample16kEnabled;
    };
    EnhanceConfigOverride copyWith(const Changes &changes) const;

    // Like the close-talk chain sent for transcription: ends trimmed, highpass, compressor, loudness -16/-1.0.
    static EnhanceConfigOverride transcriptionPreset();
    // Like the playback copy: highpass, compressor, loudness -16/-1.5. The playground starts from this one.
    static EnhanceConfigOverride playbackPreset();

    bool operator==(const EnhanceConfigOverride &) const = default;
};

// The FFmpeg audio filters of the enhancement jobs, as FFmpeg spells them.
namespace enhance_filters {
inline const QString trimEnds = QStringLiteral(
    "silenceremove=start_periods=1:start_duration=0.5:start_threshold=-50dB:detection=peak,areverse,"
    "silenceremove=start_periods=1:start_duration=0.5:start_threshold=-50dB:detection=peak,areverse");
inline const QString collapsePauses = QStringLiteral(
    "silenceremove=start_periods=1:start_duration=0.5:start_threshold=-50dB:stop_periods=-1:stop_duration=2:"
    "stop_threshold=-40dB:detection=peak");
inline const QString highpass = QStringLiteral("highpass=f=80");
inline const QString denoise = QStringLiteral("afftdn=nr=12:nf=-25");
inline const QString compressor = QStringLiteral("acompressor=threshold=-20dB:ratio=3:attack=20:release=200");
inline const QString resample = QStringLiteral("aresample=16000");
// One chunk of a recording: no loudness pass, which needs the whole take to judge.
inline const QString chunk = highpass + u',' + compressor;
// The playback copy of a voice memo.
inline const QString playback = chunk + QStringLiteral(",loudnorm=I=-16.0:TP=-1.5:LRA=11");
} // namespace enhance_filters

// The chain that prepares one recording for transcription, from the remote configuration. Tabletop recordings
// (a phone lying on a table) get the denoiser when it is switched on and never a speed-up.
QString singleFileChain(const AppConfig &config, bool tabletop);

// How long the output of singleFileChain lasts for a source of `seconds`: shorter when it speeds speech up.
double expectedOutputSeconds(const AppConfig &config, bool tabletop, double seconds);

// The chain of the playground's switches; empty when every switch is off.
QString chainFromOverride(const EnhanceConfigOverride &settings);

// The MP3 encoder arguments for an upload bit rate in kbit/s. The low rates also resample to 16 kHz, which is
// all speech recognition uses; 64 and above (and any rate not offered) give 64 kbit/s at the source rate.
QStringList mp3CodecFlags(int kbps);

// The AAC-in-MP4 encoder arguments, ready for streaming (index at the front).
QStringList m4aCodecFlags();

} // namespace corvella
