#pragma once

#include "core/l10n/app_localizations.h"
#include "domain/audio/enhance/enhance_chains.h"

#include <QString>

namespace corvella {

// The filter playground's presets, its one-line summary and its sliders.
namespace playground {

// The chain of the playback copy (no trimming, true peak −1.5): what the section starts with.
EnhanceConfigOverride developPreset();
// The chain sent for transcription with its aggressive parts off (ends trimmed, true peak −1.0).
EnhanceConfigOverride safeDefaultsPreset();

// "trim ends · highpass · compress · loudnorm -16 / -1.0", or "(no filters)".
QString summarizeConfig(const AppLocalizations &l10n, const EnhanceConfigOverride &config);

// A slider of the playground: its range, its step, and how its value reads.
struct SliderSpec
{
    double minimum = 0;
    double maximum = 1;
    double step = 1;
    int decimals = 1;
    QString unit;

    // (maximum − minimum) ÷ step, rounded.
    int divisions() const;
    // Where the knob sits: the value held to the range.
    double knobValue(double value) const;
    // The value as given (not held to the range), then a blank and the unit.
    QString valueText(double value) const;
};

SliderSpec loudnessTargetSlider();
SliderSpec truePeakSlider();
SliderSpec atempoSlider();

} // namespace playground

} // namespace corvella
