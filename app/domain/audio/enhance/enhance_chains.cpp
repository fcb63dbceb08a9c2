/*
 * Builds the FFmpeg filter strings and encoder arguments that enhancement jobs pass on; it runs
 * nothing and keeps no state. One path starts from the remote configuration and a tabletop flag,
 * the other from a set of switches. Both append their filters in the same order: silence,
 * highpass, denoise, compressor, loudness, speed, resampling. FFmpeg applies a chain from left to
 * right, so that order is part of the result. The speed-up limit sits in a helper both paths use,
 * and the expected length is worked out from the same decision as the configured chain.
 */
#include "domain/audio/enhance/enhance_chains.h"

#include <algorithm>

namespace corvella {

namespace {

// The speed-up factor to apply: at most double speed, and none at or below normal speed.
std::optional<double> speedUpFactor(double factor)
{
    // A factor of 3.0 becomes 2.0; 0.5 becomes 1.0, which the test below turns into no speed-up.
    const double clamped = std::clamp(factor, 1.0, 2.0);
    // Written as a negated comparison so that a NaN, which compares false, also gives none.
    if (!(clamped > 1.0))
        return std::nullopt;
    return clamped;
}

// Both singleFileChain and expectedOutputSeconds ask here, so the predicted length changes exactly
// when an atempo filter is added. Keep any new condition in this function, or the two drift apart.
std::optional<double> closeTalkSpeedUp(const AppConfig &config, bool tabletop)
{
    if (tabletop || !config.ffmpegAtempoEnabled)
        return std::nullopt;
    return speedUpFactor(config.ffmpegAtempoFactor);
}

QString loudnorm(double integrated, double truePeak)
{
    // QString::number writes a dot whatever the locale, as FFmpeg needs. -16 and -1.5 give
    // "loudnorm=I=-16.0:TP=-1.5:LRA=11"; further decimals are rounded away.
    return QStringLiteral("loudnorm=I=%1:TP=%2:LRA=11").arg(QString::number(integrated, 'f', 1),
                                                            QString::number(truePeak, 'f', 1));
}

QString atempo(double factor)
{
    return QStringLiteral("atempo=") + QString::number(factor, 'f', 2);
}

} // namespace

EnhanceConfigOverride EnhanceConfigOverride::copyWith(const Changes &changes) const
{
    // The optionals tell "set to false" from "not mentioned": an empty field falls back to this
    // object's value, while a false one switches the filter off. A new setting needs its own line
    // here, or a change to it is ignored.
    EnhanceConfigOverride next = *this;
    next.silenceTrimEnds = changes.silenceTrimEnds.value_or(silenceTrimEnds);
    next.silenceCollapseMidPauses = changes.silenceCollapseMidPauses.value_or(silenceCollapseMidPauses);
    next.highpassEnabled = changes.highpassEnabled.value_or(highpassEnabled);
    next.compressorEnabled = changes.compressorEnabled.value_or(compressorEnabled);
    next.loudnormEnabled = changes.loudnormEnabled.value_or(loudnormEnabled);
    next.loudnormI = changes.loudnormI.value_or(loudnormI);
    next.loudnormTP = changes.loudnormTP.value_or(loudnormTP);
    next.afftdnEnabled = changes.afftdnEnabled.value_or(afftdnEnabled);
    next.atempoEnabled = changes.atempoEnabled.value_or(atempoEnabled);
    next.atempoFactor = changes.atempoFactor.value_or(atempoFactor);
    next.resample16kEnabled = changes.resample16kEnabled.value_or(resample16kEnabled);
    return next;
}

EnhanceConfigOverride EnhanceConfigOverride::transcriptionPreset()
{
    // What is not set here keeps the struct's default, so pauses, noise, speed and sample rate are
    // left alone.
    EnhanceConfigOverride preset;
    preset.silenceTrimEnds = true;
    preset.highpassEnabled = true;
    preset.compressorEnabled = true;
    preset.loudnormEnabled = true;
    preset.loudnormI = -16.0;
    preset.loudnormTP = -1.0;
    return preset;
}

EnhanceConfigOverride EnhanceConfigOverride::playbackPreset()
{
    EnhanceConfigOverride preset;
    preset.highpassEnabled = true;
    preset.compressorEnabled = true;
    preset.loudnormEnabled = true;
    // The same figures as the struct's defaults, written out so that this preset does not depend
    // on them.
    preset.loudnormI = -16.0;
    preset.loudnormTP = -1.5;
    return preset;
}

QString singleFileChain(const AppConfig &config, bool tabletop)
{
    // The chain is never empty: one silence filter, the highpass, the compressor and the loudness
    // pass are added whatever the configuration says.
    QStringList filters;
    // Collapsing long pauses shortens what is sent; a tabletop recording keeps its pauses, where distant
    // speakers fall below the silence threshold.
    filters << (!tabletop && config.ffmpegSilenceCollapseEnabled ? enhance_filters::collapsePauses
                                                                  : enhance_filters::trimEnds);
    // Comes before the compressor so that low rumble does not drive its gain.
    filters << enhance_filters::highpass;
    if (tabletop && config.ffmpegAfftdnEnabled)
        filters << enhance_filters::denoise;
    filters << enhance_filters::compressor;
    // Only the loudness target is configurable; the peak ceiling is fixed at -1.0.
    filters << loudnorm(config.ffmpegLoudnormTargetLufs, -1.0);
    if (const std::optional<double> factor = closeTalkSpeedUp(config, tabletop))
        filters << atempo(*factor);
    // Stays last because loudnorm can raise the sample rate while it works, which would undo an
    // earlier resampling.
    if (config.ffmpegResample16kEnabled)
        filters << enhance_filters::resample;
    return filters.join(u',');
}

double expectedOutputSeconds(const AppConfig &config, bool tabletop, double seconds)
{
    // With a factor of 1.5, 60 s become 40 s; a tabletop recording stays at 60 s. Silence that the
    // chain removes is not counted, so the real output can be shorter.
    const std::optional<double> factor = closeTalkSpeedUp(config, tabletop);
    return factor ? seconds / *factor : seconds;
}

QString chainFromOverride(const EnhanceConfigOverride &settings)
{
    QStringList filters;
    // The two silence filters exclude each other: when both switches are on, collapsing wins and
    // trimming is not added.
    if (settings.silenceCollapseMidPauses)
        filters << enhance_filters::collapsePauses;
    else if (settings.silenceTrimEnds)
        filters << enhance_filters::trimEnds;
    if (settings.highpassEnabled)
        filters << enhance_filters::highpass;
    if (settings.afftdnEnabled)
        filters << enhance_filters::denoise;
    if (settings.compressorEnabled)
        filters << enhance_filters::compressor;
    if (settings.loudnormEnabled)
        filters << loudnorm(settings.loudnormI, settings.loudnormTP);
    if (settings.atempoEnabled) {
        // The switch alone is not enough: the default factor of 1.0 adds no filter, and 2.5 is
        // written as "atempo=2.00".
        if (const std::optional<double> factor = speedUpFactor(settings.atempoFactor))
            filters << atempo(*factor);
    }
    if (settings.resample16kEnabled)
        filters << enhance_filters::resample;
    return filters.join(u',');
}

QStringList mp3CodecFlags(int kbps)
{
    // Rates must match exactly: 48 gives "-b:a 48k" with 16000 Hz, while 50 is not rounded to a
    // neighbour and takes the default branch.
    switch (kbps) {
    case 32:
    case 40:
    case 48:
    case 56:
        return {QStringLiteral("-c:a"), QStringLiteral("libmp3lame"), QStringLiteral("-b:a"),
                QString::number(kbps) + u'k', QStringLiteral("-ar"), QStringLiteral("16000"), QStringLiteral("-ac"),
                QStringLiteral("1")};
    default:
        return {QStringLiteral("-c:a"), QStringLiteral("libmp3lame"), QStringLiteral("-b:a"), QStringLiteral("64k"),
                QStringLiteral("-ac"), QStringLiteral("1")};
    }
}

QStringList m4aCodecFlags()
{
    // With +faststart FFmpeg moves the index in a second pass over the finished file, so the
    // output has to be a seekable file and not a pipe.
    return {QStringLiteral("-c:a"), QStringLiteral("aac"),       QStringLiteral("-b:a"), QStringLiteral("64k"),
            QStringLiteral("-ac"),  QStringLiteral("1"),         QStringLiteral("-movflags"),
            QStringLiteral("+faststart")};
}

} // namespace corvella
