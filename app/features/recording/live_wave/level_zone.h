#pragma once

#include <QColor>
#include <QString>

namespace corvella {

// Where a level stands on the meter's scale.
enum class LevelZone { tooQuiet, good, tooLoud };

inline constexpr double kGoodZoneFrom = 0.3;
inline constexpr double kLoudZoneFrom = 0.72;

// The zone of a scale position, clamped to 0..1 first: below 0.3 too quiet, from 0.72 too loud.
LevelZone levelZoneOf(double position);

// The zone's name as the meter shows it, in the current app language.
QString levelZoneName(LevelZone zone);
// What assistive technology reads for the whole meter: "Microphone level: <zone name>".
QString levelMeterAccessibleLabel(LevelZone zone);

// The zone's opaque colour: amber, green or red, lighter on dark.
QColor levelZoneColor(LevelZone zone, bool dark);

} // namespace corvella
