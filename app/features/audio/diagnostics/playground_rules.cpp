/*
 * Holds the filter playground's rules apart from its view: which settings its presets carry, how a
 * configuration reads in one line, and the ranges of its sliders. The presets are taken from
 * EnhanceConfigOverride, so a change there changes them here too.
 */
#include "features/audio/diagnostics/playground_rules.h"

#include <QLocale>
#include <QStringList>
#include <QtMath>

#include <algorithm>

namespace corvella::playground {

namespace {

QString fixedDecimals(double value, int decimals)
{
    return QLocale::c().toString(value, 'f', decimals);
}

} // namespace

EnhanceConfigOverride developPreset()
{
    return EnhanceConfigOverride::playbackPreset();
}

EnhanceConfigOverride safeDefaultsPreset()
{
    return EnhanceConfigOverride::transcriptionPreset();
}

QString summarizeConfig(const AppLocalizations &l10n, const EnhanceConfigOverride &config)
{
    QStringList parts;
    // Collapsing takes precedence in the text: with both flags set, only "trim + collapse" is
    // written.
    if (config.silenceCollapseMidPauses)
        parts << QStringLiteral("trim + collapse");
    else if (config.silenceTrimEnds)
        parts << QStringLiteral("trim ends");
    if (config.highpassEnabled)
        parts << QStringLiteral("highpass");
    if (config.afftdnEnabled)
        parts << QStringLiteral("denoise");
    if (config.compressorEnabled)
        parts << QStringLiteral("compress");
    if (config.loudnormEnabled)
        parts << QStringLiteral("loudnorm %1 / %2").arg(fixedDecimals(config.loudnormI, 0), fixedDecimals(config.loudnormTP, 1));
    // A factor of 1.0 leaves the speed unchanged, so it is left out even when the filter is on.
    if (config.atempoEnabled && config.atempoFactor > 1.0)
        parts << QStringLiteral("atempo %1×").arg(fixedDecimals(config.atempoFactor, 2));
    if (config.resample16kEnabled)
        parts << QStringLiteral("16 kHz");
    if (parts.isEmpty())
        return l10n.text(QStringLiteral("(no filters)"), QStringLiteral("(filter မရှိပါ)"));
    return parts.join(QStringLiteral(" · "));
}

int SliderSpec::divisions() const
{
    // A step of 0 or less gives 0 and avoids the division. Rounding absorbs floating-point error:
    // (2 - 1) / 0.05 must come out as 20.
    return step > 0 ? qRound((maximum - minimum) / step) : 0;
}

double SliderSpec::knobValue(double value) const
{
    // On the loudness slider -30 puts the knob at -24, while valueText still reads "-30.0 LUFS".
    return std::clamp(value, minimum, maximum);
}

QString SliderSpec::valueText(double value) const
{
    return fixedDecimals(value, decimals) + QLatin1Char(' ') + unit;
}

SliderSpec loudnessTargetSlider()
{
    return {-24, -10, 1, 1, QStringLiteral("LUFS")};
}

SliderSpec truePeakSlider()
{
    return {-3, -0.5, 0.5, 1, QStringLiteral("dBFS")};
}

SliderSpec atempoSlider()
{
    // Steps of 0.05 need two decimals, or neighbouring stops could read the same.
    return {1, 2, 0.05, 2, QStringLiteral("×")};
}

} // namespace corvella::playground
