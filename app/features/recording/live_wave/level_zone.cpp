/*
 * Sorts a meter position into one of three zones and gives each zone its text and colour. The
 * functions are stateless; texts are looked up on each call.
 */
#include "level_zone.h"

#include "core/l10n/app_localizations.h"

#include <algorithm>
#include <cmath>

namespace corvella {

LevelZone levelZoneOf(double position)
{
    // Comparisons with NaN are false, so without this test NaN would fall through to tooLoud.
    const double p = std::isnan(position) ? 0.0 : std::clamp(position, 0.0, 1.0);
    // Both limits belong to the zone above them: 0.3 is already good and 0.72 already too loud.
    if (p < kGoodZoneFrom)
        return LevelZone::tooQuiet;
    if (p < kLoudZoneFrom)
        return LevelZone::good;
    return LevelZone::tooLoud;
}

QString levelZoneName(LevelZone zone)
{
    switch (zone) {
    case LevelZone::tooQuiet:
        return l10nText(QStringLiteral("Too quiet"), QStringLiteral("အသံတိုးလွန်း"));
    case LevelZone::good:
        return l10nText(QStringLiteral("Good"), QStringLiteral("ကောင်းပါတယ်"), "level meter");
    case LevelZone::tooLoud:
        return l10nText(QStringLiteral("Too loud"), QStringLiteral("အသံကျယ်လွန်း"));
    }
    // Reached only by a value outside the enumerators, which yields an empty name.
    return {};
}

QString levelMeterAccessibleLabel(LevelZone zone)
{
    return l10nText(QStringLiteral("Microphone level: "), QStringLiteral("မိုက်အသံအဆင့်- ")) + levelZoneName(zone);
}

QColor levelZoneColor(LevelZone zone, bool dark)
{
    switch (zone) {
    case LevelZone::tooQuiet:
        return QColor::fromRgba(dark ? 0xFFFBBF24 : 0xFFB45309);
    case LevelZone::good:
        return QColor::fromRgba(dark ? 0xFF34D399 : 0xFF047857);
    case LevelZone::tooLoud:
        return QColor::fromRgba(dark ? 0xFFFCA5A5 : 0xFFB42318);
    }
    // Such a value gets an invalid QColor here.
    return {};
}

} // namespace corvella
