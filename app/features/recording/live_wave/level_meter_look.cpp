/*
 * Gives QML the level meter's values by passing zone questions on to the level_zone functions and
 * adding the scale's own colours and geometry. Zones cross into QML as plain ints, so the order of
 * the enum, the name lists and zoneOf's results must stay the same.
 */
#include "level_meter_look.h"

#include "core/l10n/current_app_locale.h"
#include "core/l10n/script_helpers.h"
#include "features/recording/live_wave/level_zone.h"

#include <algorithm>
#include <cmath>

namespace corvella {

namespace {

constexpr double kMarkerWidth = 4;

} // namespace

LevelMeterLook::LevelMeterLook(QObject *parent)
    : QObject(parent)
{
    // A language change re-emits as textsChanged, which makes QML bindings read both text lists
    // again.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &LevelMeterLook::textsChanged);
}

QStringList LevelMeterLook::zoneNames() const
{
    return {levelZoneName(LevelZone::tooQuiet), levelZoneName(LevelZone::good), levelZoneName(LevelZone::tooLoud)};
}

double LevelMeterLook::goodFrom()
{
    return kGoodZoneFrom;
}

double LevelMeterLook::loudFrom()
{
    return kLoudZoneFrom;
}

int LevelMeterLook::zoneOf(double position)
{
    return int(levelZoneOf(position));
}

QColor LevelMeterLook::zoneColor(int zone, bool dark)
{
    // QML can pass any int, so it is clamped to an existing zone before the cast.
    return levelZoneColor(LevelZone(std::clamp(zone, 0, 2)), dark);
}

QColor LevelMeterLook::labelColor(bool dark)
{
    return QColor::fromRgba(dark ? 0xFFA6B8C9 : 0xFF465F78);
}

QColor LevelMeterLook::trackColor(bool dark)
{
    return dark ? QColor::fromRgbF(1, 1, 1, 0.10f) : QColor::fromRgba(0xFFE3EAF0);
}

QColor LevelMeterLook::goodBandColor(bool dark)
{
    QColor color = levelZoneColor(LevelZone::good, dark);
    color.setAlphaF(dark ? 0.45f : 0.32f);
    return color;
}

QStringList LevelMeterLook::accessibleLabels() const
{
    return {levelMeterAccessibleLabel(LevelZone::tooQuiet), levelMeterAccessibleLabel(LevelZone::good),
            levelMeterAccessibleLabel(LevelZone::tooLoud)};
}

double LevelMeterLook::markerX(double position, double width)
{
    // std::clamp would let NaN through, so it is turned into 0 first.
    const double p = std::isnan(position) ? 0.0 : std::clamp(position, 0.0, 1.0);
    // At width 100, position 0.5 gives 48, and position 1 gives 98, held back to 96. The inner max
    // keeps the upper bound from going negative on scales narrower than the marker, since
    // std::clamp needs ordered bounds.
    return std::clamp(p * width - kMarkerWidth / 2, 0.0, std::max(0.0, width - kMarkerWidth));
}

double LevelMeterLook::labelLineHeight(const QString &text)
{
    return hasMyanmar(text) ? 1.6 : 1.3;
}

} // namespace corvella
